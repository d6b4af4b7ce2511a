#pragma once

#include "core/parental_lock.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/outside_services.h"
#include "data/parental_filter.h"
#include "data/user_data_store.h"
#include "fake_provider_server.h"
#include "playback/fake_timers.h"
#include "screens/home_screen_state.h"
#include "sign_in_test_pages.h"
#include "support/held_indexes.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace tovik::test {

// The application's settings over fresh stores, the fake provider on a real
// socket (also serving the sports listing), an account's repository over it,
// the fake clock and timers, and pages that record what is opened. The cache
// folder is the process's one, so every fixture uses a new account id.
struct HomeFixture {
    QTemporaryDir dir;
    PreferencesStore store{dir.filePath(QStringLiteral("prefs.json"))};
    MemorySecureStore secure;
    ParentalLock lock;
    std::unique_ptr<ParentalFilter> filter;
    FakeClock clock;
    FakeTimers timers{clock};
    std::unique_ptr<fake::FakeProviderServer> server;
    RecordingPages pages;
    Profile profile;
    // When set, the repositories made afterwards build their indexes only when it releases them.
    HeldIndexes *heldIndexes = nullptr;

    explicit HomeFixture(fake::ProviderOptions options = {})
    {
        Translator::setAssetsDirectory(QDir(qEnvironmentVariable("TOVIK_ASSETS_DIR")).filePath("l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        store.load();
        settings().loadSettings(store, secure);
        filter = std::make_unique<ParentalFilter>(settings(), lock);
        server = std::make_unique<fake::FakeProviderServer>(options);
        if (!server->start())
            qFatal("fake provider did not start");
        const QString base = QString::fromStdString(server->baseUrl());
        breakSports(false);
        settings().setValue(setting::showMatchesRow, true);
        static int accounts = 0;
        profile.id = QStringLiteral("home%1").arg(++accounts);
        profile.name = QStringLiteral("Account");
        profile.server = base;
        profile.username = QString::fromStdString(options.user);
        profile.password = QString::fromStdString(options.password);
    }

    // Points the sports listing at paths the provider does not serve, or back.
    void breakSports(bool broken)
    {
        const QString base = QString::fromStdString(server->baseUrl());
        settings().setValue(outside::kSportsBaseKey,
                            base + (broken ? QStringLiteral("/nowhere/") : QStringLiteral("/")));
    }

    static SettingsService &settings() { return SettingsService::instance(); }
    UserDataStore userData() { return UserDataStore(store, secure, settings()); }

    std::unique_ptr<CatalogRepository> repository() { return repository(profile); }
    std::unique_ptr<CatalogRepository> repository(const Profile &account)
    {
        RepositoryServices services;
        services.settings = &settings();
        services.filter = filter.get();
        services.clock = &clock;
        if (heldIndexes)
            services.buildIndex = heldIndexes->builder();
        return std::make_unique<CatalogRepository>(account, services);
    }

    HomeScreenServices services()
    {
        HomeScreenServices s;
        s.clock = &clock;
        s.timers = &timers;
        s.settings = &settings();
        s.createUserData = [this] { return std::make_unique<UserDataStore>(store, secure, settings()); };
        s.pages = &pages;
        return s;
    }

    // A started home screen over `repository`, its start load, sports fetch and indexes done.
    std::unique_ptr<HomeScreenState> startedHome(CatalogRepository &repository)
    {
        auto home = std::make_unique<HomeScreenState>(services());
        home->setRepository(&repository);
        home->start();
        settle(*home);
        return home;
    }

    static void settle(const HomeScreenState &home)
    {
        if (!QTest::qWaitFor([&] { return !home.loading() && !home.sportsLoading() && !home.searchWaiting(); }, 60000))
            qFatal("the home screen did not finish loading");
    }

    int catalogueRequests() const
    {
        return server->requestCount("get_live_streams") + server->requestCount("get_vod_streams")
            + server->requestCount("get_series");
    }
};

}  // namespace tovik::test
