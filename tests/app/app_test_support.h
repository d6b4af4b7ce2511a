#pragma once

#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_setup.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/shared_stores.h"
#include "support/memory_secure_store.h"
#include "support/qml_warnings.h"

#include <QPromise>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tovik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)

namespace tovik::test {

// The process-wide settings and shared stores over a temporary preferences
// file, as start-up installs them; keep it for the whole test run.
class TestSettings {
public:
    TestSettings() : m_store(m_dir.filePath(QStringLiteral("preferences.json")))
    {
        m_store.load();
        SharedStores::install(&m_store, &m_secure);
        SettingsService::instance().loadSettings(m_store, m_secure);
    }
    ~TestSettings() { SharedStores::install(nullptr, nullptr); }
    TestSettings(const TestSettings &) = delete;
    TestSettings &operator=(const TestSettings &) = delete;
    QString filePath() const { return m_store.filePath(); }

private:
    QTemporaryDir m_dir;
    PreferencesStore m_store;
    MemorySecureStore m_secure;
};

inline void addAppImportPath(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

// The application window with the root application over `router`, shown and
// exposed; null when any step failed.
inline QQuickWindow *showMainWindow(QQmlApplicationEngine &engine, StartRouterState &router, const QSize &size)
{
    failOnQmlWarnings();
    addAppImportPath(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/Main.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return nullptr;
    window->resize(size);
    if (!showRootApp(*window, router))
        return nullptr;
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// Saved profiles as the test sets them; `hold` keeps the next reads pending
// until `release`.
class FakeProfileSource : public ProfileSource {
public:
    QFuture<QList<Profile>> loadAccounts() override
    {
        ++reads;
        if (!hold)
            return QtFuture::makeReadyFuture(profiles);
        m_pending = std::make_shared<QPromise<QList<Profile>>>();
        m_pending->start();
        return m_pending->future();
    }
    QFuture<std::optional<Profile>> activeAccount() override
    {
        for (const Profile &profile : profiles) {
            if (profile.id == activeId)
                return QtFuture::makeReadyFuture(std::optional<Profile>(profile));
        }
        return QtFuture::makeReadyFuture(std::optional<Profile>());
    }
    void release()
    {
        m_pending->addResult(profiles);
        m_pending->finish();
    }

    QList<Profile> profiles;
    QString activeId;
    bool hold = false;
    int reads = 0;

private:
    std::shared_ptr<QPromise<QList<Profile>>> m_pending;
};

// Numbers the repositories it makes (from 1) and records each disposal.
class FakeRepositories : public RepositoryFactory {
public:
    CatalogRepository *create(const Profile &profile) override
    {
        auto *repository = new CatalogRepository(profile);
        repository->setObjectName(profile.id);
        repository->setProperty("serial", ++made);
        return repository;
    }
    void dispose(CatalogRepository *repository) override
    {
        disposed.append(serialOf(repository));
        delete repository;
    }
    static int serialOf(const QObject *repository) { return repository->property("serial").toInt(); }

    int made = 0;
    QList<int> disposed;
};

inline Profile testProfile(const QString &id)
{
    Profile profile;
    profile.id = id;
    profile.name = QStringLiteral("Account ") + id;
    profile.server = QStringLiteral("http://127.0.0.1:1");
    return profile;
}

// The application window as start-up builds it, with the root application
// over fake profiles: where a test of the whole window starts.
struct AppWindow {
    FakeProfileSource profiles;
    FakeRepositories repositories;
    Navigator navigator;
    StartRouterState router{profiles, repositories, navigator};
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    // Loads, prepares and shows it; `prepare` runs before the root
    // application is shown. False when it could not be built.
    bool open(const std::function<void(QQuickWindow &)> &prepare = {})
    {
        failOnQmlWarnings();
        addAppImportPath(engine);
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tovik/App/Main.qml")));
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        if (!window)
            return false;
        prepareWindow(*window, [shown = window] { showAndFocusWindow(*shown); });
        if (prepare)
            prepare(*window);
        return showRootApp(*window, router);
    }
};

}  // namespace tovik::test
