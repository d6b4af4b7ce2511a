#include "render_checks.h"

#include <QGuiApplication>

// The software renderer needs no display: Qt Quick draws in software on the
// offscreen platform here.
int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    tovik::test::RenderChecks checks(false);
    return QTest::qExec(&checks, argc, argv);
}

#include "moc_render_checks.cpp"
