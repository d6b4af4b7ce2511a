/*
 * Checks when watch progress reaches storage and what is dropped again. The saver under test
 * writes through a store of its own, while the checks read through a newly made store over the
 * same preferences, so they see only what was really handed on. Time comes from a fake clock that
 * the test moves by hand.
 */
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "data/user_data_store.h"
#include "playback/progress_saver.h"
#include "support/fake_clock.h"
#include "support/memory_secure_store.h"
#include "watch_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

namespace tovik {

namespace {

using namespace std::chrono_literals;

using test::kProfile;
using test::secondsOf;

}  // namespace

class ProgressSaverTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Takes its path from m_dir, which therefore has to be declared first.
    PreferencesStore m_prefs{m_dir.filePath("prefs.json")};
    test::MemorySecureStore m_secure;
    SettingsService m_settings;
    test::FakeClock m_clock;

    // Every call builds another store over the shared preferences; the one given to a saver is
    // owned by it.
    std::unique_ptr<UserDataStore> store() { return std::make_unique<UserDataStore>(m_prefs, m_secure, m_settings); }
    std::optional<WatchProgress> stored(const QString &itemId)
    {
        const WatchProgressMap map = store()->watchProgressMap(kProfile);
        return map.contains(itemId) ? std::optional(map.value(itemId)) : std::nullopt;
    }

private slots:
    void initTestCase()
    {
        m_prefs.load();
        m_settings.loadSettings(m_prefs, m_secure);
    }

    void positionsAreSavedAtMostEveryFiveSeconds()
    {
        ProgressSaver saver(m_clock);
        saver.start(store(), kProfile);
        saver.saveThrottled("movie_7", secondsOf(0.4), MediaTime::zero());
        QVERIFY(!stored("movie_7"));  // duration not known yet
        // (clock step in ms, position in s, stored position expected after it)
        const QList<std::tuple<int, double, qint64>> steps{
            {0, 1.2, 1},  // the first notice above zero is saved at once
            {1000, 2.2, 1}, {3999, 6.2, 1},  // 4.999 s after the save
            {1, 6.3, 6},  // 5 s
            {2500, 8.8, 6}, {2500, 11.3, 11},
        };
        // The clock adds up: at 1000 + 3999 = 4999 ms the stored position is still 1, and one more
        // millisecond lets 6.3 s through as 6. The next save is due at 10000 ms, so 8.8 s at 7500
        // ms is passed over and 11.3 s is stored as 11.
        for (const auto &[stepMs, position, expected] : steps) {
            m_clock.advanceMs(stepMs);
            saver.saveThrottled("movie_7", secondsOf(position), 5400s);
            QCOMPARE(stored("movie_7")->position, expected);
            QCOMPARE(stored("movie_7")->duration, 5400);
        }
    }

    // An empty profile or an empty item id turns saving off; starting again with a profile turns
    // it on for the same saver.
    void nothingIsKeptWithoutAProfileOrAnItem()
    {
        ProgressSaver saver(m_clock);
        saver.start(store(), QString());
        QVERIFY(!saver.keeps("film"));
        saver.saveNow("film", 300s, 5400s);
        QVERIFY(!stored("film"));
        saver.start(store(), kProfile);
        QVERIFY(!saver.keeps(QString()));
        QVERIFY(saver.keeps("film"));
    }

    void movingOnForgetsTheEpisodeLeft()
    {
        ProgressSaver saver(m_clock);
        saver.start(store(), kProfile);
        // A stored position is needed first, or its removal below would prove nothing.
        saver.saveNow("episode_1", 1200s, 1300s);
        saver.episodeChosen("episode_1", "episode_2", /*forward=*/true);
        QVERIFY(!stored("episode_1"));
        QVERIFY(store()->continueWatchingIds(kProfile).contains("episode_2"));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ProgressSaverTest)
#include "tst_progress_saver.moc"
