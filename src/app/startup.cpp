#include "app/startup.h"

#include "app/download_pages.h"
#include "app/focus_tracker.h"
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/window_backend.h"
#include "app/window_modes.h"
#include "app/window_setup.h"
#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/device_id.h"
#include "core/failure_log.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/settings_service.h"
#include "core/shared_stores.h"
#include "core/translator.h"
#include "data/catalog_disk_cache.h"
#include "playback/download_manager.h"
#include "playback/media_engine_library.h"
#include "ui_kit/fonts.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <clocale>
#include <cstdio>

namespace tovik {

namespace {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    // Where the application's QML modules live; Qt 6.4 does not look there itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
}

// Start-up steps wait for one another; the window manager answers through
// the event loop.
void waitFor(const QFuture<void> &future)
{
    if (future.isFinished())
        return;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    loop.exec();
}

}  // namespace

int runApplication(int argc, char *argv[], const QStringList &engineNames)
{
    // The media engine draws through OpenGL; the scene graph must use it too.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tovik Player"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovik"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TOVIK_VERSION));
    // libmpv refuses to run under a numeric locale other than "C".
    std::setlocale(LC_NUMERIC, "C");

    if (!loadMediaEngine(engineNames)) {
        std::fputs(mediaEngineMissingBanner().toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return 1;
    }

    // Temporaries of writes an earlier run did not finish.
    for (const QString &folder : {appSupportFolder(), catalogCacheDirectory()})
        sweepStaleTemporaries(folder);

    // Declared before the engine, so the pages are gone before what they use.
    PreferencesStore preferences(appSupportPath(QStringLiteral("preferences.json")));
    const std::unique_ptr<SecureStore> secure = makeSystemSecureStore();
    std::unique_ptr<QWindowBackend> windowBackend;
    NavigatorDownloadPages downloadPages(Navigator::instance());
    std::unique_ptr<DownloadManager> downloads;
    std::unique_ptr<RootApp> rootApp;

    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine);
    if (!window)
        return 2;
    prepareWindow(*window, [window] { showAndFocusWindow(*window); });
    makeFrameless(*window);
    windowBackend = std::make_unique<QWindowBackend>(*window);
    WindowModes::instance().setBackend(windowBackend.get());

    registerWindowListener(*window, WindowFocusTracker::instance());

    FailureLog::instance().installFailureHooks();

    preferences.load();
    SharedStores::install(&preferences, secure.get());
    SettingsService &settings = SettingsService::instance();
    settings.loadSettings(preferences, *secure);
    downloads = std::make_unique<DownloadManager>(*secure, preferences, settings, Clock::system());
    DownloadViews::install(engine, *downloads, downloadPages);

    loadDeviceId();

    if (settings.boolValue(setting::fullscreenOnStart))
        waitFor(applyFullScreen(true));

    Translator::instance().setLanguage(settings.stringValue(setting::language));

    downloads->loadDownloadIndex();

    registerUiKitFonts();
    rootApp = std::make_unique<RootApp>(Navigator::instance(), WindowModes::instance());
    if (!rootApp->show(*window))
        return 3;

    const int code = app.exec();
    FailureLog::instance().flush();
    WindowModes::instance().setBackend(nullptr);
    return code;
}

}  // namespace tovik
