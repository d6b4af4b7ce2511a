#include "app/startup.h"

#include "app/window_setup.h"
#include "core/app_paths.h"
#include "core/device_id.h"
#include "core/failure_log.h"
#include "core/media_engine_library.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/settings_service.h"
#include "core/shared_stores.h"
#include "core/translator.h"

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
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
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

    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine);
    if (!window)
        return 2;
    prepareWindow(*window, [window] { showAndFocusWindow(*window); });
    makeFrameless(*window);

    FailureLog::instance().installFailureHooks();

    PreferencesStore preferences(appSupportPath(QStringLiteral("preferences.json")));
    preferences.load();
    const std::unique_ptr<SecureStore> secure = makeSystemSecureStore();
    SharedStores::install(&preferences, secure.get());
    SettingsService &settings = SettingsService::instance();
    settings.loadSettings(preferences, *secure);

    loadDeviceId();

    if (settings.boolValue(QStringLiteral("fullscreenOnStart")))
        window->showFullScreen();

    Translator::instance().setLanguage(settings.stringValue(QStringLiteral("language")));

    const int code = app.exec();
    FailureLog::instance().flush();
    return code;
}

}  // namespace tovik
