// Linked into every test that needs a real window: run without the test X server
// it fails at once instead of skipping its cases and passing, unless the run says
// on purpose that it has no display (TOVIK_TESTS_WITHOUT_DISPLAY=1).
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

void requireDisplay()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return;
    if (qEnvironmentVariableIsSet("TOVIK_TESTS_WITHOUT_DISPLAY"))
        return;
    std::fprintf(stderr,
                 "This test needs the test X server, but runs on the \"%s\" platform. Run it under xvfb-run "
                 "(as ./setup test does), or set TOVIK_TESTS_WITHOUT_DISPLAY=1 to skip its window cases on "
                 "purpose.\n",
                 qPrintable(QGuiApplication::platformName()));
    std::exit(EXIT_FAILURE);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(requireDisplay)
