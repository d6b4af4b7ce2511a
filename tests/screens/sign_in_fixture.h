/*
 * Builds everything a sign-in test needs and rebuilds it for each test. `start` makes the stores,
 * settings, provider and service in order of dependence, and `stop` drops the service before the
 * server it may talk to. The members stay empty until `start` has run.
 */
#pragma once

#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/user_data_store.h"
#include "fake_provider_server.h"
#include "screens/sign_in_service.h"
#include "sign_in_test_pages.h"
#include "support/memory_secure_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tovik::test {

// A sign-in service over fresh stores in a temporary folder and the fake
// provider on a real socket; the pages record what the page asks of them.
struct SignInFixture {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesStore> prefs;
    MemorySecureStore secure;
    std::unique_ptr<SettingsService> settings;
    std::unique_ptr<fake::FakeProviderServer> server;
    std::unique_ptr<SignInService> service;
    RecordingPages pages;

    static void useEnglish()
    {
        Translator::setAssetsDirectory(QDir(qEnvironmentVariable("TOVIK_ASSETS_DIR")).filePath("l10n"));
        Translator::instance().setLanguage("en");
    }

    bool start()
    {
        // The folder outlives a single test, so the old preferences file must go or saved accounts
        // would carry over.
        QFile::remove(dir.filePath("prefs.json"));
        prefs = std::make_unique<PreferencesStore>(dir.filePath("prefs.json"));
        secure = {};
        settings = std::make_unique<SettingsService>();
        settings->loadSettings(*prefs, secure);
        server = std::make_unique<fake::FakeProviderServer>();
        // On failure there is no new service, so the caller has to check the result.
        if (!server->start())
            return false;
        service = std::make_unique<SignInService>(store(), *settings);
        pages = {};
        return true;
    }

    void stop()
    {
        service.reset();
        server.reset();
    }

    // Each call makes a new object over the same stores, so one can read what another has saved.
    UserDataStore store() { return UserDataStore(*prefs, secure, *settings); }
    QString serverAddress() const { return QString::fromStdString(server->baseUrl()); }
};

}  // namespace tovik::test
