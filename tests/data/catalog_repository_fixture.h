/*
 * Gives a test catalog repositories that talk to a local fake provider, along with helpers that
 * build sections and turn results into comparable strings. The fixture starts the server when
 * made, its profiles carry the server's address, and repository() joins a profile to the fixture's
 * settings, filter and clock. Those are handed over as pointers, so a repository must not be used
 * after its fixture is gone.
 */
#pragma once

#include "core/errors.h"
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_disk_cache.h"
#include "data/catalog_repository.h"
#include "data/parental_filter.h"
#include "data/user_data_store.h"
#include "fake_provider_server.h"
#include "support/fake_clock.h"
#include "support/held_indexes.h"
#include "support/memory_secure_store.h"
#include "support/test_support.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace tovik::test {

// Settings, parental filter and clock of their own, a fake provider on
// 127.0.0.1 and repositories over them. The cache folder is the process's one
// (a TestHome of the test class), so every fixture uses a new account id.
class RepositoryFixture {
public:
    explicit RepositoryFixture(fake::ProviderOptions options = {})
        : m_store(m_dir.filePath("prefs.json")), m_server(std::make_unique<fake::FakeProviderServer>(options))
    {
        // The store has to be loaded before the settings, which are filled from it. A server that
        // does not start ends the process through qFatal, so later code can count on a base URL.
        m_store.load();
        m_settings.loadSettings(m_store, m_secure);
        if (!m_server->start())
            qFatal("fake provider did not start");
        // Being static, the count runs on across fixtures: the first gets id "1", the second "2".
        // Both profiles of one fixture share its id.
        static int accounts = 0;
        m_accountId = QString::number(++accounts);
    }

    SettingsService &settings() { return m_settings; }
    ParentalFilter &filter() { return m_filter; }
    FakeClock &clock() { return m_clock; }
    fake::FakeProviderServer &server() { return *m_server; }
    UserDataStore userData() { return UserDataStore(m_store, m_secure, m_settings); }
    const CatalogDiskCache &cache() const { return m_cache; }
    QString baseUrl() const { return QString::fromStdString(m_server->baseUrl()); }

    Profile xtreamProfile() const
    {
        Profile profile;
        profile.id = m_accountId;
        profile.name = QStringLiteral("Account");
        profile.server = baseUrl();
        profile.username = QString::fromStdString(m_server->options().user);
        profile.password = QString::fromStdString(m_server->options().password);
        return profile;
    }

    // The provider's whole account as one m3u_plus playlist.
    Profile playlistProfile() const
    {
        Profile profile;
        profile.id = m_accountId;
        profile.name = QStringLiteral("Playlist");
        profile.kind = ProfileKind::m3uUrl;
        profile.m3uUrl = baseUrl() + QStringLiteral("/get.php?username=user&password=pass&type=m3u_plus&output=ts");
        return profile;
    }

    std::unique_ptr<CatalogRepository> repository(const Profile &profile, int releaseDatePauseMs = 260)
    {
        RepositoryServices services;
        services.settings = &m_settings;
        services.filter = &m_filter;
        services.clock = &m_clock;
        services.releaseDatePause = std::chrono::milliseconds(releaseDatePauseMs);
        if (heldIndexes)
            services.buildIndex = heldIndexes->builder();
        return std::make_unique<CatalogRepository>(profile, services);
    }
    std::unique_ptr<CatalogRepository> repository() { return repository(xtreamProfile()); }

    // When set, the repositories made afterwards build their indexes only when it releases them.
    HeldIndexes *heldIndexes = nullptr;

    // Writes a cache file as if saved `ageMs` ago.
    void seedCache(const Profile &profile, CatalogMode mode, const CatalogSection &section, qint64 ageMs = 0)
    {
        const QDateTime now = m_clock.now();
        // The clock is turned back for the save: with an age of 60000 at 12:00:00 the section is
        // saved as of 11:59:00. The await must finish before the clock is restored, or the save
        // could see the present time. Repositories of this fixture share this clock.
        m_clock.setNow(now.addMSecs(-ageMs));
        await(m_cache.saveSection(profile, mode, section));
        m_clock.setNow(now);
    }

    // Parental control on with a PIN, `blocked` ticked.
    void block(const QStringList &blocked, const QString &mode = QStringLiteral("hide"))
    {
        m_settings.setValue(setting::parentalPin, QStringLiteral("1234"));
        m_settings.setValue(setting::parentalMode, mode);
        // Switched on after the PIN and mode are stored, so both are in place at that moment.
        m_settings.setValue(setting::parentalOn, true);
        m_settings.setBlockedCategories(blocked);
    }

private:
    // Members are built in this order and destroyed in reverse. The store takes its path from the
    // folder, and the filter and cache are made from the settings, lock and clock above them, so
    // their order matters.
    QTemporaryDir m_dir;
    PreferencesStore m_store;
    MemorySecureStore m_secure;
    SettingsService m_settings;
    ParentalLock m_lock;
    ParentalFilter m_filter{m_settings, m_lock};
    FakeClock m_clock;
    CatalogDiskCache m_cache{m_settings, m_clock};
    std::unique_ptr<fake::FakeProviderServer> m_server;
    QString m_accountId;
};

// A name alone is enough: the default category "1" is the one sectionOf supplies by default.
struct ItemShape {
    QString name;
    QString categoryId = QStringLiteral("1");
    qint64 added = 0;
    QString logo = QStringLiteral("http://127.0.0.1/logo.png");
    qint64 number = 0;
    QString rating = {};
};

// Modes other than live and movies become series. The item id puts the type's name before the
// stream id, so for "7" it ends in "_7" while streamId stays "7".
inline CatalogItemPtr itemOf(CatalogMode mode, const QString &id, const ItemShape &shape)
{
    CatalogItemFields item;
    item.mode = mode;
    item.type = mode == CatalogMode::live ? CatalogType::live
                                          : (mode == CatalogMode::movies ? CatalogType::movie : CatalogType::series);
    item.id = catalogTypeName(item.type) + u'_' + id;
    item.streamId = id;
    item.name = shape.name;
    item.url = QStringLiteral("http://127.0.0.1/") + id;
    item.categoryId = shape.categoryId;
    item.added = shape.added;
    item.logo = shape.logo;
    item.number = shape.number;
    item.rating = shape.rating;
    return makeItem(item);
}

// Items numbered 1, 2, ... as their stream ids, with the categories they name.
inline CatalogSection sectionOf(CatalogMode mode, const QList<ItemShape> &specs,
                                const QList<Category> &categories = {{QStringLiteral("1"), QStringLiteral("One"), 0}})
{
    CatalogSection section;
    for (qsizetype i = 0; i < specs.size(); ++i)
        section.items.append(itemOf(mode, QString::number(i + 1), specs[i]));
    // Runs after the loop because the categories are counted against the finished items.
    section.categories = countedCategories(categories, section.items);
    return section;
}

// Keeps order and duplicates, so a comparison also checks sorting. Entries must not be null, as
// each is dereferenced.
inline QStringList namesOf(const QList<CatalogItemPtr> &items)
{
    QStringList names;
    for (const CatalogItemPtr &item : items)
        names << item->name();
    return names;
}

inline QStringList idsOf(const QList<CatalogItemPtr> &items)
{
    QStringList ids;
    for (const CatalogItemPtr &item : items)
        ids << item->id();
    return ids;
}

// An exception_ptr is read by rethrowing it, and rethrowing null is undefined, hence the early
// return. An exception that is neither AppError nor std::exception leaves this function.
inline QString failureMessage(const std::exception_ptr &failure)
{
    if (!failure)
        return QStringLiteral("<no failure>");
    try {
        std::rethrow_exception(failure);
    } catch (const AppError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace tovik::test
