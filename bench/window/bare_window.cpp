// A bare Qt Quick window of a given size: the least a Qt Quick program does to draw one
// frame, with the graphics interface the application uses. usage: WIDTH HEIGHT

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int width = args.value(1).toInt();
    const int height = args.value(2).toInt();
    if (args.size() != 3 || width <= 0 || height <= 0)
        return 2;
    QQmlApplicationEngine engine;
    engine.loadData(QStringLiteral("import QtQuick\nWindow { width: %1; height: %2; visible: true }")
                        .arg(width)
                        .arg(height)
                        .toUtf8());
    return engine.rootObjects().isEmpty() ? 3 : app.exec();
}
