# Sources per unity batch of a library. 0 puts a whole folder in one unit: file-local
# names that clash between two of its files then fail at once (.ci/check-unity).
set(TOVIK_UNITY_BATCH_SIZE 8 CACHE STRING "sources per unity batch of a library; 0: the whole folder")

# The layers, lowest first, and the folders each one may include and link.
# A library sees only its own src/<folder> and those of the libraries it links,
# so an include that goes up a layer does not compile.
set(TOVIK_LAYER_core "")
set(TOVIK_LAYER_data core)
set(TOVIK_LAYER_ui_kit core)
set(TOVIK_LAYER_playback core data ui_kit)
set(TOVIK_LAYER_screens core data ui_kit playback)
set(TOVIK_LAYER_settings_pages core data ui_kit playback)
set(TOVIK_LAYER_app core data ui_kit playback screens settings_pages)

# A library of src/<folder>: its own include folder,
# build/include/<folder>/<folder>, links to src/<folder>, so its headers are
# included as "<folder>/<name>.h".
function(_tovik_library_setup name folder)
  if(NOT DEFINED TOVIK_LAYER_${folder})
    message(FATAL_ERROR "src/${folder} is not a layer; add it to cmake/TovikTargets.cmake")
  endif()
  set(_root "${CMAKE_BINARY_DIR}/include/${folder}")
  file(MAKE_DIRECTORY "${_root}")
  if(NOT EXISTS "${_root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${_root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC "${_root}")
  # A few sources per compiler run: the Qt headers they share are parsed once per batch.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TOVIK_UNITY_BATCH_SIZE})
endfunction()

# Links `libs`, refusing the library of a folder of the same or a higher layer
# (tovik_<folder>), which is defined only later.
function(_tovik_link_layers name folder)
  foreach(_lib ${ARGN})
    if(_lib MATCHES "^tovik_(.+)$" AND DEFINED TOVIK_LAYER_${CMAKE_MATCH_1}
       AND NOT CMAKE_MATCH_1 IN_LIST TOVIK_LAYER_${folder})
      message(FATAL_ERROR "${name} (src/${folder}) may not link ${_lib}: "
                          "it may use only ${TOVIK_LAYER_${folder}}")
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

function(_tovik_folder_sources out)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")  # an executable's entry point is not library code
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# One static library per src/<folder>; every .cpp and .h in the folder belongs to it.
#     tovik_add_library(tovik_data LIBS tovik_core Qt6::Network)
function(tovik_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_filename_component(_folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  _tovik_folder_sources(_sources)
  add_library(${name} STATIC ${_sources})
  _tovik_library_setup(${name} ${_folder})
  _tovik_link_layers(${name} ${_folder} ${ARG_LIBS})
endfunction()

# A src/<folder> that is a QML module: the library of tovik_add_library plus
# every .qml file of the folder, beside its C++. The URI is the
# folder's name in capitals (ui_kit: Tovik.UiKit); the module's files load
# from qrc:/qt/qml/Tovik/<Name>/. Programs link <name>plugin and import it
# with Q_IMPORT_QML_PLUGIN(Tovik_<Name>Plugin).
#     tovik_add_qml_module(tovik_screens LIBS tovik_playback)
function(tovik_add_qml_module name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_filename_component(_folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  string(REPLACE "_" ";" _words "${_folder}")
  set(_module "")
  foreach(_word ${_words})
    string(SUBSTRING "${_word}" 0 1 _first)
    string(SUBSTRING "${_word}" 1 -1 _rest)
    string(TOUPPER "${_first}" _first)
    string(APPEND _module "${_first}${_rest}")
  endforeach()

  _tovik_folder_sources(_sources)
  file(GLOB _qml CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qml")
  # The QML modules it links, for the QML compiler and tools.
  set(_dependencies QtQuick)
  foreach(_lib ${ARG_LIBS})
    if(TARGET ${_lib})
      get_target_property(_uri ${_lib} TOVIK_QML_URI)
      if(_uri)
        list(APPEND _dependencies ${_uri})
      endif()
    endif()
  endforeach()

  qt_add_library(${name} STATIC)
  _tovik_library_setup(${name} ${_folder})
  _tovik_link_layers(${name} ${_folder} ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES TOVIK_QML_URI Tovik.${_module})
  qt_add_qml_module(${name}
    URI Tovik.${_module}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml/Tovik/${_module}"
    DEPENDENCIES ${_dependencies}
    QML_FILES ${_qml}
    SOURCES ${_sources}
  )
endfunction()

# Every tests/<folder>/tst_<name>.cpp becomes the test <folder>_<name>.
# A test that needs a display runs under the X server the test command starts;
# the others use the offscreen platform.
function(tovik_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS;DISPLAY_TESTS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  # One precompiled header of the Qt parts the tests use, made once per folder
  # by a program of no use otherwise: the macros Qt gives a test (its build
  # folder among them) must match for the tests to use it.
  set(_pch ${folder}_tests_pch)
  # Written only when its text changes, so a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${_pch}.cpp" CONTENT "int main() { return 0; }\n")
  add_executable(${_pch} "${CMAKE_CURRENT_BINARY_DIR}/${_pch}.cpp")
  target_link_libraries(${_pch} PRIVATE tovik_test_support ${ARG_LIBS})
  target_precompile_headers(${_pch} PRIVATE <QtTest> <QtConcurrent> <QQmlEngine> <QQuickItem> <QQuickWindow>)
  set_target_properties(${_pch} PROPERTIES AUTOMOC OFF AUTOUIC OFF)  # nothing of it needs moc or uic
  foreach(_file ${_tests})
    get_filename_component(_stem ${_file} NAME_WE)
    string(REPLACE "tst_" "" _short ${_stem})
    set(_target ${folder}_${_short})
    add_executable(${_target} ${_file})
    target_link_libraries(${_target} PRIVATE tovik_test_support ${ARG_LIBS})
    target_precompile_headers(${_target} REUSE_FROM ${_pch})
    # Each test includes its own moc output, so the target's moc file is empty:
    # loading the header for it would cost more than the test's own compile saves.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${_target}_autogen/mocs_compilation.cpp"
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    add_test(NAME ${_target} COMMAND ${_target})
    set(_env "TOVIK_ASSETS_DIR=${TOVIK_ASSETS_DIR}")
    if(_short IN_LIST ARG_DISPLAY_TESTS)
      # One at a time: windows on a shared X server without a window manager
      # take each other's keyboard focus.
      set_tests_properties(${_target} PROPERTIES RESOURCE_LOCK x_display)
      target_sources(${_target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/display_required.cpp")
    else()
      list(APPEND _env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${_target} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300)
  endforeach()
endfunction()
