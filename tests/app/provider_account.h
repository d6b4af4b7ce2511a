#pragma once

// What the whole-window tests over the fake provider share: the account a
// sign-in leaves, the home screen once it has loaded over it, and the
// application shown there.
#include "app/download_pages.h"
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_modes.h"
#include "app_window_helpers.h"
#include "core/clock.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/user_data_store.h"
#include "fake_provider_server.h"
#include "fake_window_backend.h"
#include "playback/download_manager.h"
#include "playback/download_views.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace tovik::test {

// An account of `server`, saved and made the active one.
inline Profile activateProviderAccount(const fake::FakeProviderServer &server)
{
    Profile account;
    account.id = newAccountId();
    account.name = QStringLiteral("Living room");
    account.server = QString::fromStdString(server.baseUrl());
    account.username = QString::fromStdString(server.options().user);
    account.password = QString::fromStdString(server.options().password);
    UserDataStore().saveAndActivate(account);
    return account;
}

// The home screen of `window` once the router shows it over the active
// account, with its sections loaded and indexed and its rows made; null
// when that takes longer than `timeoutMs`.
inline QQuickItem *loadedHome(QQuickWindow &window, int timeoutMs = 60000)
{
    QQuickItem *home = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            StartRouterState *router = routerOf(window);
            auto *repository = router ? qobject_cast<CatalogRepository *>(router->repository()) : nullptr;
            if (!repository || router->page() != StartRouterState::Page::Home
                || !repository->sectionFor(CatalogMode::movies) || !repository->sectionFor(CatalogMode::live)
                || !repository->sectionFor(CatalogMode::series))
                return false;
            home = window.findChild<QQuickItem *>(QStringLiteral("homeScreen"));
            QObject *state = home ? home->property("screenState").value<QObject *>() : nullptr;
            return state && !state->property("loading").toBool();
        },
        timeoutMs);
    return loaded ? home : nullptr;
}

// The application in English over an account of a fake provider, shown on
// its loaded home, with a home folder and stores of its own and the download
// views start-up installs: where a test of the whole window over the provider
// starts. Keep it for the test run.
struct ProviderApp {
    explicit ProviderApp(fake::ProviderOptions options = {}) : server(std::move(options)) {}
    ~ProviderApp() { close(); }
    ProviderApp(const ProviderApp &) = delete;
    ProviderApp &operator=(const ProviderApp &) = delete;

    // Starts the provider and opens the window on the home; false when a step failed.
    bool open()
    {
        if (!server.start())
            return false;
        WindowModes::instance().setBackend(&backend);
        Translator::instance().setLanguage(QStringLiteral("en"));
        stores.reset();
        account = activateProviderAccount(server);
        root = std::make_unique<RootApp>(Navigator::instance(), WindowModes::instance());
        engine = std::make_unique<QQmlApplicationEngine>();
        // As start-up does: the download views before the first page.
        downloads = std::make_unique<DownloadManager>(stores.secure, *stores.prefs, SettingsService::instance(),
                                                      Clock::system());
        DownloadViews::install(*engine, *downloads, downloadPages);
        window = openAppWindow(*root, *engine);
        if (!window || !loadedHome(*window))
            return false;
        repository = qobject_cast<CatalogRepository *>(routerOf(*window)->repository());
        return repository != nullptr;
    }

    void close()
    {
        if (window)
            Navigator::instance().closeToFirst();
        window = nullptr;
        repository = nullptr;
        engine.reset();
        root.reset();
        downloads.reset();
        WindowModes::instance().setBackend(nullptr);
    }

    TestHome home;
    FreshAppStores stores;
    Profile account;
    FakeWindowBackend backend;
    fake::FakeProviderServer server;
    std::unique_ptr<DownloadManager> downloads;
    NavigatorDownloadPages downloadPages{Navigator::instance()};
    std::unique_ptr<RootApp> root;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    CatalogRepository *repository = nullptr;
};

}  // namespace tovik::test
