// The real start-up with a watcher: when the root application's first page is
// loaded into the window it prints the window's state, the current language and
// the pixel size of the title bar's title, then quits.
#include "app/startup.h"
#include "app/window_modes.h"
#include "core/translator.h"
#include "playback/media_engine_library.h"

#include <QCoreApplication>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Tovik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

namespace {

// Finds the main window among the objects that get events and listens to the
// loader that receives the root application.
class FirstPageWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *) override
    {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (m_window || !window || window->objectName() != QLatin1String("mainWindow"))
            return false;
        if (QObject *content = window->findChild<QObject *>(QStringLiteral("rootContent"))) {
            m_window = window;
            connect(content, SIGNAL(loaded()), this, SLOT(report()));
        }
        return false;
    }

private slots:
    void report()
    {
        const bool fullScreen = m_window->windowStates() & Qt::WindowFullScreen;
        auto *title = m_window->findChild<QQuickItem *>(QStringLiteral("titleBarTitle"));
        const int titleSize = title ? title->property("font").value<QFont>().pixelSize() : 0;
        std::printf("fullScreen %d\ntitleBarHidden %d\nlanguage %s\ntitleTextSize %d\n", int(fullScreen),
                    int(tovik::WindowModes::instance().titleBarHidden()),
                    qPrintable(tovik::Translator::instance().currentLanguage()), titleSize);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QQuickWindow *m_window = nullptr;
};

void installWatcher()
{
    qApp->installEventFilter(new FirstPageWatcher(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatcher)

int main(int argc, char *argv[])
{
    return tovik::runApplication(argc, argv, tovik::defaultMediaEngineNames());
}

#include "startup_watched.moc"
