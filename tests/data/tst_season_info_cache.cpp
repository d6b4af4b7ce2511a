/*
 * Tests the cache of episode overviews for a season, which looks in memory, then in the
 * preferences, and then asks a remote source. The source is replaced by CountingSource, whose
 * recorded paths show whether a request was made. Stored entries are JSON objects with a time and
 * a map of episodes, and the tests write or read them directly to check the format and the
 * lifetimes. Time comes from a fake clock, so ages are exact.
 */
#include "core/preferences_store.h"
#include "data/season_info_cache.h"
#include "support/fake_clock.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace tovik;

namespace {

// Must be 64 bits wide: 31 days are 2,678,400,000 ms, more than a 32-bit int can hold.
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
// The preferences key for season 2 of show 100. The cache's own methods take it without the
// leading "tmdb.", as in "season.100.2".
const QString kStoreKey = "tmdb.season.100.2";

// A season source that answers one fixed object and counts its calls.
struct CountingSource {
    std::optional<QJsonObject> answer;
    QStringList paths;

    SeasonSource source()
    {
        // Captures `this`, so the object must outlive the caches built from it. The answer is read
        // at the time of the call, which lets a test set it after source() was called; left unset,
        // it is an empty optional.
        return [this](const QString &path, const QMap<QString, QString> &) {
            paths << path;
            return QtFuture::makeReadyFuture(answer);
        };
    }
};

// `at` is the time of storing in milliseconds since the epoch, and the episode numbers are text
// because JSON keys must be.
QJsonObject storedEntry(qint64 at, const QJsonObject &episodes)
{
    return QJsonObject{{"at", at}, {"episodes", episodes}};
}

}  // namespace

class SeasonInfoCacheTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    test::FakeClock m_clock;
    CountingSource m_remote;

    // No test here moves the clock, so a stored time can be compared for equality instead of
    // within a margin.
    qint64 nowMs() const { return m_clock.now().toMSecsSinceEpoch(); }

    void store(const QJsonObject &entry)
    {
        m_prefs->setString(kStoreKey, QString::fromUtf8(QJsonDocument(entry).toJson()));
    }

    QJsonObject stored() const
    {
        // A missing or unreadable entry becomes an empty object, which no expected entry equals.
        return QJsonDocument::fromJson(m_prefs->getString(kStoreKey).value_or("").toUtf8()).object();
    }

    // A new cache starts with nothing in memory, so a second one over the same preferences acts
    // like a restart.
    std::unique_ptr<SeasonInfoCache> cacheWithSource()
    {
        return std::make_unique<SeasonInfoCache>(*m_prefs, m_clock, m_remote.source());
    }

private slots:
    void init()
    {
        QFile::remove(m_dir.filePath("prefs.json"));
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
        m_remote = {};
    }

    // A season with no overviews is stored with its time too, so that the lack of an answer is
    // remembered.
    void withoutASourceASeasonIsStoredEmpty()
    {
        SeasonInfoCache cache(*m_prefs, m_clock);
        QVERIFY(!cache.hasSource());
        QVERIFY(test::await(cache.episodeOverviews(100, 2)).isEmpty());
        QCOMPARE(stored(), storedEntry(nowMs(), {}));
    }

    void clearingForgetsEverySeasonAndNothingElse()
    {
        SeasonInfoCache cache(*m_prefs, m_clock);
        cache.storeSeason("season.100.2", {{1, "Pilot"}});
        QVERIFY(cache.storedSeason("season.100.2"));
        // A key outside the cache's own prefix, to show that clear() does not empty the whole
        // store.
        m_prefs->setString("favorites_p1", "kept");
        cache.clear();
        QVERIFY(!cache.storedSeason("season.100.2"));
        QVERIFY(!m_prefs->contains(kStoreKey));
        QVERIFY(m_prefs->contains("favorites_p1"));
    }

    // Empty seasons expire sooner than those with overviews: an entry exactly 3 days old still
    // counts, at 4 days it does not. With overviews, 29 days is still valid and 31 is not.
    void storedSeasonsLiveByTheirLifetime_data()
    {
        QTest::addColumn<QJsonObject>("episodes");
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("used");
        const QJsonObject some{{"1", "Pilot"}};
        QTest::newRow("empty, 2 days") << QJsonObject() << 2 * kDayMs << true;
        QTest::newRow("empty, just 3 days") << QJsonObject() << 3 * kDayMs << true;
        QTest::newRow("empty, 4 days") << QJsonObject() << 4 * kDayMs << false;
        QTest::newRow("overviews, 29 days") << some << 29 * kDayMs << true;
        QTest::newRow("overviews, 31 days") << some << 31 * kDayMs << false;
    }
    void storedSeasonsLiveByTheirLifetime()
    {
        QFETCH(QJsonObject, episodes);
        QFETCH(qint64, ageMs);
        QFETCH(bool, used);
        store(storedEntry(nowMs() - ageMs, episodes));
        const QJsonObject episode{{"episode_number", 1}, {"overview", "New"}};
        // The remote text differs from the stored "Pilot", so the result shows which of the two
        // was used.
        m_remote.answer = QJsonObject{{"episodes", QJsonArray{episode}}};
        auto cache = cacheWithSource();

        const EpisodeOverviews overviews = test::await(cache->episodeOverviews(100, 2));
        QCOMPARE(m_remote.paths.size(), used ? 0 : 1);
        if (used) {
            QCOMPARE(overviews.size(), episodes.size());
        } else {
            QCOMPARE(m_remote.paths, QStringList{"/3/tv/100/season/2"});
            QCOMPARE(overviews, (EpisodeOverviews{{1, "New"}}));
            // A refreshed season replaces the expired entry and takes the current time, so its
            // lifetime starts again.
            QCOMPARE(stored(), storedEntry(nowMs(), {{"1", "New"}}));
        }
    }

    // Looking a season up is enough to delete its expired entry; no source is involved that could
    // have overwritten it.
    void anExpiredEntryIsRemovedWhenRead()
    {
        store(storedEntry(nowMs() - 4 * kDayMs, {}));
        SeasonInfoCache cache(*m_prefs, m_clock);
        QVERIFY(!cache.storedSeason("season.100.2"));
        QVERIFY(!m_prefs->contains(kStoreKey));
    }

    void storedEntriesKeepOnlyNumberedEpisodes()
    {
        // The key "x" is no episode number and is dropped, while the value 42 is kept as the text
        // "42".
        store(storedEntry(nowMs(), {{"1", "Pilot"}, {"x", "Ignored"}, {"3", 42}}));
        SeasonInfoCache cache(*m_prefs, m_clock);
        QCOMPARE(cache.storedSeason("season.100.2"), (EpisodeOverviews{{1, "Pilot"}, {3, "42"}}));
    }

    // Covers text that does not parse, a time that is not a whole number and episodes that are not
    // an object.
    void unreadableStoredEntriesAreNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << "{\"at\":";
        QTest::newRow("time as text") << "{\"at\":\"1\",\"episodes\":{}}";
        QTest::newRow("fractional time") << "{\"at\":1.5,\"episodes\":{}}";
        QTest::newRow("episodes as a list") << "{\"at\":1,\"episodes\":[]}";
    }
    void unreadableStoredEntriesAreNothing()
    {
        QFETCH(QString, text);
        m_prefs->setString(kStoreKey, text);
        auto cache = cacheWithSource();
        QVERIFY(!cache->storedSeason("season.100.2"));
        QVERIFY(test::await(cache->episodeOverviews(100, 2)).isEmpty());
        // An unreadable entry counts as absent, so the source is asked once. Its unset answer
        // leaves the result empty.
        QCOMPARE(m_remote.paths.size(), 1);
    }

    void remoteAnswersKeepNumberedEpisodesWithAnOverview()
    {
        // Two of the seven survive. "  Pilot  " is trimmed and the number 7 becomes text; a blank
        // overview, a number given as text, a fraction, a missing number and an element that is no
        // object are dropped.
        const QJsonArray episodes{
            QJsonObject{{"episode_number", 1}, {"overview", "  Pilot  "}},
            QJsonObject{{"episode_number", 2}, {"overview", "   "}},
            QJsonObject{{"episode_number", "3"}, {"overview", "Number as text"}},
            QJsonObject{{"episode_number", 4.5}, {"overview", "Fraction"}},
            QJsonObject{{"overview", "No number"}},
            QJsonValue("not an object"),
            QJsonObject{{"episode_number", 6}, {"overview", 7}},
        };
        m_remote.answer = QJsonObject{{"episodes", episodes}};
        auto cache = cacheWithSource();
        const EpisodeOverviews expected{{1, "Pilot"}, {6, "7"}};
        QCOMPARE(test::await(cache->episodeOverviews(100, 2)), expected);

        // From memory, then after a restart from the preferences.
        QCOMPARE(test::await(cache->episodeOverviews(100, 2)), expected);
        // The temporary cache lives until the end of the full expression, so it is still there
        // while the future is awaited.
        QCOMPARE(test::await(cacheWithSource()->episodeOverviews(100, 2)), expected);
        // Three reads and one request: the second read and the one after the restart did not reach
        // the source.
        QCOMPARE(m_remote.paths.size(), 1);
    }

    void aFailingSourceGivesNoOverviews()
    {
        // The source's exception must not reach the caller. The season counts as empty and is
        // stored as such, so later reads find that entry until the short lifetime of empty seasons
        // ends.
        SeasonInfoCache cache(*m_prefs, m_clock, [](const QString &, const QMap<QString, QString> &) {
            return QtFuture::makeExceptionalFuture<std::optional<QJsonObject>>(
                std::make_exception_ptr(std::runtime_error("offline")));
        });
        QVERIFY(test::await(cache.episodeOverviews(100, 2)).isEmpty());
        QCOMPARE(stored(), storedEntry(nowMs(), {}));
    }
};

QTEST_GUILESS_MAIN(SeasonInfoCacheTest)
#include "tst_season_info_cache.moc"
