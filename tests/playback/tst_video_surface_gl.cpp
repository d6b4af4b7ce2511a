#include "render_checks.h"

#include <QGuiApplication>

// The OpenGL renderer in a real window on the X server, Qt Quick on OpenGL
// as the application pins it.
int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    tovik::test::RenderChecks checks(true);
    return QTest::qExec(&checks, argc, argv);
}

#include "moc_render_checks.cpp"
