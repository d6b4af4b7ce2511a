/*
 * Holds what outlives a single DownloadManager, so that a test can destroy one manager and let the
 * next find what it left behind. Downloads, preferences and secrets go to temporary or in-memory
 * places, and time comes from a fake clock that the managers share.
 */
#pragma once

#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_model.h"
#include "playback/download_manager.h"
#include "support/fake_clock.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace tovik::test {

// The stores, settings and downloads folder one run of the application has;
// a second manager over the same stores is the next run.
struct DownloadFixture {
    DownloadFixture()
    {
        // The language files are found through TOVIK_ASSETS_DIR; with it unset the path is just
        // "/l10n". English is fixed so that message texts don't depend on the machine's language.
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
        preferences.load();
        settings.loadSettings(preferences, secure);
        // Set after loading, so that the temporary folder is the value in force when the first
        // manager is made.
        settings.setValue(QStringLiteral("downloadFolder"), folder.path());
    }

    // A test can pass its own secure store, for example one that fails; with null the manager gets
    // the fixture's, which keeps its values from run to run.
    std::unique_ptr<DownloadManager> newRun(SecureStore *store = nullptr)
    {
        return std::make_unique<DownloadManager>(store ? *store : secure, preferences, settings, clock);
    }

    static CatalogItemPtr item(const QString &id, const QString &name, const QString &url,
                               CatalogType type = CatalogType::movie)
    {
        CatalogItemFields item;
        item.id = id;
        item.name = name;
        item.url = url;
        item.type = type;
        return makeItem(item);
    }

    QString storedIndex() { return secure.values.value(DownloadManager::kIndexKey); }

    // Must stay above preferences, whose initializer asks it for a path; members are built in the
    // order they are declared.
    TestHome home;
    QTemporaryDir folder;
    MemorySecureStore secure;
    PreferencesStore preferences{home.filePath(QStringLiteral("preferences.json"))};
    SettingsService settings;
    FakeClock clock;
};

}  // namespace tovik::test
