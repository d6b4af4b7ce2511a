/*
 * Checks the logic behind the clear-data cards without showing a page: the note on each card, what
 * clear() removes, and the wording of the questions. Card 0 is the cache, 1 to 3 are the
 * keep-watching entries of channels, films and series, and 4 and 5 are the saved positions of
 * films and episodes. The tests fill stores shared by the whole run, give a ClearDataState the
 * services and a repository, and compare the stores before and after. A second account often
 * stands beside the first to show that it is left alone.
 */
#include "account_fixture.h"
#include "core/preferences_store.h"
#include "core/shared_stores.h"
#include "data/catalog_disk_cache.h"
#include "data/user_data_store.h"
#include "settings_fixture.h"
#include "settings_pages/clear_data_state.h"
#include "support/memory_secure_store.h"
#include "ui_kit/image_loader.h"

#include <QtTest>

namespace tovik {

namespace {

QString entries(int n)
{
    return trArgs(QStringLiteral("data_0_entries"), {n});
}

// Two channels against one film make a mixed-up count visible. The m3u_ id belongs to no card, so
// it has to survive each of them.
const QStringList kWatched = {QStringLiteral("live_1"),   QStringLiteral("live_2"),    QStringLiteral("movie_3"),
                              QStringLiteral("series_4"), QStringLiteral("episode_5"), QStringLiteral("m3u_6")};

}  // namespace

class ClearDataStateTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;  // the process's one catalogue cache folder lives here
    std::unique_ptr<PreferencesStore> m_preferences;
    test::MemorySecureStore m_secure;

    // Each call makes a new store object over the same preferences, so it sees what a
    // ClearDataState removed in the meantime.
    UserDataStore userData() { return UserDataStore(*m_preferences, m_secure, SettingsService::instance()); }

    // Gives each id both a keep-watching entry and a saved position. A card that clears one kind
    // can then be seen to leave the other. The position is a sixtieth of the length, neither at
    // the start nor near the end.
    void seedHistory(const QString &account)
    {
        UserDataStore store = userData();
        for (const QString &id : kWatched) {
            store.addToContinueWatching(account, id);
            store.saveWatchProgress(account, id, 60000, 3600000);
        }
    }

    // Loads the section and waits until its cache file is written.
    void loadAndCache(test::AccountFixture &account)
    {
        account.load(CatalogMode::live);
        // The load can finish before its file is on disk, so the file is waited for separately.
        QTRY_VERIFY(QFileInfo::exists(cacheFilePath(account.profile().id, CatalogMode::live)));
    }

private slots:
    void initTestCase()
    {
        // Called for its effect, not its result: it settles the cache folder while m_home is the
        // home in use. Each SettingsFixture made later brings a temporary home of its own.
        catalogCacheDirectory();
        m_preferences = std::make_unique<PreferencesStore>(m_home.filePath(QStringLiteral("stores.json")));
        SharedStores::install(m_preferences.get(), &m_secure);
    }

    void nothingSavedIsEmptyEverywhere()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        ClearDataState state;
        state.setServicesHolder(&settings.services);
        state.setRepository(&account.repository());
        // One note for each of the six cards, the cache's first.
        QCOMPARE(state.notes(), QStringList(6, test::text("data_empty")));
    }

    void eachCardCountsAndRemovesOnlyItsOwnEntries_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QStringList>("keepWatchingLeft");
        QTest::addColumn<QStringList>("positionsLeft");
        const QStringList all = kWatched;
        // Starts from the full list on each call, so the rows do not build on one another.
        const auto without = [&](QStringList removed) {
            QStringList left = all;
            for (const QString &id : removed)
                left.removeAll(id);
            return left;
        };
        // Cards 1 to 3 shorten only the keep-watching list and cards 4 and 5 only the positions;
        // the other column stays complete.
        QTest::newRow("channels") << 1 << without({QStringLiteral("live_1"), QStringLiteral("live_2")}) << all;
        QTest::newRow("films") << 2 << without({QStringLiteral("movie_3")}) << all;
        QTest::newRow("series and episodes")
            << 3 << without({QStringLiteral("series_4"), QStringLiteral("episode_5")}) << all;
        QTest::newRow("film positions") << 4 << all << without({QStringLiteral("movie_3")});
        // Series and episode ids are handled together, here as in card 3, so two positions go.
        QTest::newRow("episode positions")
            << 5 << all << without({QStringLiteral("series_4"), QStringLiteral("episode_5")});
    }
    void eachCardCountsAndRemovesOnlyItsOwnEntries()
    {
        QFETCH(int, card);
        QFETCH(QStringList, keepWatchingLeft);
        QFETCH(QStringList, positionsLeft);
        test::SettingsFixture settings;
        test::AccountFixture account;
        test::AccountFixture other;
        seedHistory(account.profile().id);
        seedHistory(other.profile().id);

        ClearDataState state;

        state.setServicesHolder(&settings.services);
        // The notes are read next without any wait, so the counts must be complete when this
        // returns. From the six seeded ids they are 2 channels, 1 film, and 2 for the series with
        // its episode, then 1 film position and 2 episode positions.
        state.setRepository(&account.repository());
        // Playlist ids ("m3u_") count nowhere.
        QCOMPARE(state.notes().mid(1), (QStringList{entries(2), entries(1), entries(2), entries(1), entries(2)}));

        state.clear(card);
        UserDataStore store = userData();
        QStringList kept = store.continueWatchingIds(account.profile().id);
        // The order of the entries is not under test, so both sides are sorted.
        kept.sort();
        QStringList wanted = keepWatchingLeft;
        wanted.sort();
        QCOMPARE(kept, wanted);
        // Only the expected list is sorted here, so the comparison relies on keys() returning ids
        // in ascending order, as a QMap does.
        QStringList positions = store.watchProgressMap(account.profile().id).keys();
        wanted = positionsLeft;
        wanted.sort();
        QCOMPARE(positions, wanted);
        QCOMPARE(state.notes().at(card), test::text("data_empty"));
        // The other account keeps everything.
        QCOMPARE(store.continueWatchingIds(other.profile().id).size(), kWatched.size());
        QCOMPARE(store.watchProgressMap(other.profile().id).size(), kWatched.size());
    }

    void clearCacheEmptiesThisAccountsCachesOnly()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        test::AccountFixture other;
        loadAndCache(account);
        loadAndCache(other);
        seedHistory(account.profile().id);
        // Entries under "tmdb." are cached data kept among the preferences, so clearing the cache
        // has to remove them too.
        m_preferences->setString(QStringLiteral("tmdb.1_1"), QStringLiteral("{}"));

        // A picture in the memory cache.
        auto delivery = std::make_shared<ImageDelivery>();
        ImageLoader::instance().load(
            {QString::fromStdString(account.server().baseUrl()) + QStringLiteral("/images/live/1.png")}, QSize(64, 64),
            delivery);
        // The picture arrives later through the event loop. Without this wait its bytes might be
        // missing from the note and turn up after the clearing.
        QTRY_VERIFY(ImageLoader::instance().cacheBytes() > 0);

        const CatalogDiskCache cache(SettingsService::instance());
        const qint64 accountBytes = cache.accountCacheSize(account.profile().id);
        // Kept to show afterwards that the other account's files are the same size to the byte.
        const qint64 otherBytes = cache.accountCacheSize(other.profile().id);
        QVERIFY(accountBytes > 0 && otherBytes > 0);

        ClearDataState state;

        state.setServicesHolder(&settings.services);
        state.setRepository(&account.repository());
        // The loaded section is used without a check for null, which relies on loadAndCache()
        // having loaded it above.
        const qint64 items = account.repository().loadedSection(CatalogMode::live)->items.size();
        // The note adds the pictures held in memory to this account's files, at 1048576 bytes to a
        // megabyte. counts().cacheBytes, checked after it, covers the files alone.
        const double megabytes = double(accountBytes + ImageLoader::instance().cacheBytes()) / 1048576.0;
        QCOMPARE(state.notes().first(),
                 trCount(QStringLiteral("data_0_mb_1_entries"), items, {QString::number(megabytes, 'f', 1), items}));
        QCOMPARE(state.counts().cacheBytes, accountBytes);  // not the other account's files

        state.clear(0);
        QCOMPARE(state.notes().first(), test::text("data_empty"));
        QCOMPARE(cache.accountCacheSize(account.profile().id), 0);
        QCOMPARE(cache.accountCacheSize(other.profile().id), otherBytes);
        // The section held in memory goes along with the file. Otherwise the repository could
        // still answer from the old list.
        QVERIFY(!account.repository().loadedSection(CatalogMode::live));
        QVERIFY(other.repository().loadedSection(CatalogMode::live));
        QCOMPARE(ImageLoader::instance().cacheBytes(), 0);
        QVERIFY(!m_preferences->contains(QStringLiteral("tmdb.1_1")));
        // History is not cache.
        QCOMPARE(userData().continueWatchingIds(account.profile().id).size(), kWatched.size());

        // The next load asks the provider again.
        const int asked = account.server().requestCount("get_live_streams");
        // Had anything of the list survived in memory or on disk, it could answer this load and
        // the count would stay the same.
        account.load(CatalogMode::live);
        QCOMPARE(account.server().requestCount("get_live_streams"), asked + 1);
    }

    void notesShowMegabytesWithOneDecimal()
    {
        test::SettingsFixture settings;
        ClearDataCounts counts;
        // 1,572,864 divided by 1,048,576 is exactly 1.5. The number of entries is left at 0, and
        // the note still gives the size instead of saying empty.
        counts.cacheBytes = 1'572'864;
        QCOMPARE(clearDataNotes(counts).first(),
                 trCount(QStringLiteral("data_0_mb_1_entries"), 0, {QStringLiteral("1.5"), 0}));
    }

    void confirmationsNameWhatGoes()
    {
        test::SettingsFixture settings;
        ClearDataState state;
        // No repository is set, since the questions depend only on the card's number.
        state.setServicesHolder(&settings.services);
        // A card and its question use different texts: the page names this card with
        // "data_clear_cache_2" and asks with "data_clear_cache", while for the series history the
        // key ending in _2 is the question's.
        QCOMPARE(state.confirmTitle(0), test::text("data_clear_cache"));
        QCOMPARE(state.confirmText(0), test::text("data_channel_film_series_lists_kept"));
        QCOMPARE(state.confirmTitle(3), test::text("data_clear_series_history_2"));
        QCOMPARE(state.confirmText(3),
                 trArgs(QStringLiteral("data_keep_watching_entries_0_removed"), {test::text("common_series")}));
        QCOMPARE(state.confirmText(5),
                 trArgs(QStringLiteral("data_where_left_off_0_forgotten"), {test::text("data_episodes")}));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ClearDataStateTest)
#include "tst_clear_data_state.moc"
