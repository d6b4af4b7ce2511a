// Linked into every test that needs a real window: run without the test X server
// it fails at once instead of skipping its cases and passing, unless the run says
// on purpose that it has no display (TOVIK_TESTS_WITHOUT_DISPLAY=1). On the test X server it
// parks the pointer out of the test windows first.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

// The X server's own pointer starts at the screen's centre, inside every test window: the
// enter event a window gets for it comes late under load and moves hover away from where
// the test's events put it. In the last pixel it lies outside every window smaller than the screen.
void parkPointer()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomRight());
}

void requireDisplay()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        parkPointer();
        return;
    }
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
