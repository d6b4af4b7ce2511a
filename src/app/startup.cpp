#include "app/startup.h"

#include "app/app_version.h"
#include "app/download_pages.h"
#include "app/focus_tracker.h"
#include "app/frame_hook.h"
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
#include <future>
#include <utility>

namespace tovik {

namespace {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    // Where the application's QML modules live; Qt 6.4 does not look there itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/Main.qml")));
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

// Stands for the secure store until the first frame is drawn: every call fails,
// as with a store that cannot be reached, so nothing is read from it or moved
// into it meanwhile.
class UnopenedSecureStore : public SecureStore {
public:
    SecureRead read(const QString &) override { return {SecureRead::Status::Failed, {}}; }
    bool write(const QString &, const QString &) override { return false; }
    bool remove(const QString &) override { return false; }
};

// Whether the probe found the engine; when it did not, the banner says so.
bool mediaEngineAnswered(std::future<bool> &engineLoads)
{
    if (engineLoads.get())
        return true;
    std::fputs(mediaEngineMissingBanner().toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return false;
}

}  // namespace

int runApplication(int argc, char *argv[], const QStringList &engineNames)
{
    // Whether the engine loads is known before the window shows, from a child
    // that loads it beside the window's libraries and QML; this process loads
    // its own once the first frame is drawn. The child is made before any
    // thread starts.
    std::future<bool> engineLoads = probeMediaEngine(engineNames);

    // The media engine draws through OpenGL; the scene graph must use it too.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tovik Player"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovik"));
    QGuiApplication::setApplicationVersion(appVersion());
    // libmpv refuses to run under a numeric locale other than "C".
    std::setlocale(LC_NUMERIC, "C");

    // Declared before the engine, so the pages are gone before what they use.
    PreferencesStore preferences(appSupportPath(QStringLiteral("preferences.json")));
    const std::unique_ptr<SecureStore> secure = makeSystemSecureStore();
    UnopenedSecureStore unopened;
    std::unique_ptr<QWindowBackend> windowBackend;
    NavigatorDownloadPages downloadPages(Navigator::instance());
    std::unique_ptr<DownloadManager> downloads;
    std::unique_ptr<RootApp> rootApp;

    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine);
    if (!window)
        return mediaEngineAnswered(engineLoads) ? 2 : 1;

    // Temporaries of writes an earlier run did not finish.
    for (const QString &folder : {appSupportFolder(), catalogCacheDirectory()})
        sweepStaleTemporaries(folder);

    prepareWindow(*window, {});
    makeFrameless(*window);
    windowBackend = std::make_unique<QWindowBackend>(*window);
    WindowModes::instance().setBackend(windowBackend.get());

    registerWindowListener(*window, WindowFocusTracker::instance());

    FailureLog::instance().installFailureHooks();

    preferences.load();
    SharedStores::install(&preferences, secure.get());
    SettingsService &settings = SettingsService::instance();
    // The first page is chosen from the accounts and the plain settings; the
    // parental PIN, the device id and the download index are read from the
    // secure store once the window has drawn it.
    settings.loadSettings(preferences, unopened);
    downloads = std::make_unique<DownloadManager>(*secure, preferences, settings, Clock::system());
    DownloadViews::install(engine, *downloads, downloadPages);

    Translator::instance().setLanguage(settings.stringValue(setting::language));

    registerUiKitFonts();
    rootApp = std::make_unique<RootApp>(Navigator::instance(), WindowModes::instance());
    // Outside full screen the first page is built in the hidden window while
    // the probe's answer is still coming; a full-screen start goes full screen
    // before its page.
    const bool fullScreen = settings.boolValue(setting::fullscreenOnStart);
    const bool pageReady = fullScreen || rootApp->show(*window);
    if (!mediaEngineAnswered(engineLoads))
        return 1;
    if (!pageReady)
        return 3;

    showAndFocusWindow(*window);
    if (fullScreen) {
        waitFor(applyFullScreen(true));
        if (!rootApp->show(*window))
            return 3;
    }

    bool secretsRead = false;
    const auto readSecrets = [&] {
        if (std::exchange(secretsRead, true))
            return;
        settings.loadSettings(preferences, *secure);
        loadDeviceId();
        downloads->loadDownloadIndex();
    };
    std::future<bool> engineLoaded;
    runAfterNextFrame(*window, &app, [&] {
        engineLoaded = loadMediaEngineInBackground(engineNames);
        readSecrets();
    });

    const int code = app.exec();
    // A run that ended before its first frame still keeps what start-up stores.
    readSecrets();
    FailureLog::instance().flush();
    WindowModes::instance().setBackend(nullptr);
    return code;
}

}  // namespace tovik
