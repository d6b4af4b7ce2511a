# One static library per subsystem folder; every .cpp in the folder belongs to it.
function(tovik_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")  # an executable's entry point is not library code
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# Every tests/<folder>/tst_<name>.cpp becomes the test <folder>_<name>.
# A test that needs a display runs under the X server the test command starts;
# the others use the offscreen platform.
function(tovik_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS;DISPLAY_TESTS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  foreach(_file ${_tests})
    get_filename_component(_stem ${_file} NAME_WE)
    string(REPLACE "tst_" "" _short ${_stem})
    set(_target ${folder}_${_short})
    add_executable(${_target} ${_file})
    target_link_libraries(${_target} PRIVATE tovik_test_support ${ARG_LIBS})
    add_test(NAME ${_target} COMMAND ${_target})
    set(_env "TOVIK_ASSETS_DIR=${TOVIK_ASSETS_DIR}")
    if(_short IN_LIST ARG_DISPLAY_TESTS)
      # One at a time: windows on a shared X server without a window manager
      # take each other's keyboard focus.
      set_tests_properties(${_target} PROPERTIES RESOURCE_LOCK x_display)
    else()
      list(APPEND _env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${_target} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300)
  endforeach()
endfunction()
