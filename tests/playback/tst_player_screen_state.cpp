/*
 * Drives the state behind the player screen with a fake engine, clock, timers and window, while
 * settings and watch positions go through real stores over a temporary file. A test opens a film
 * or a season, emits the engine's signals by hand and moves the time itself, then reads the calls
 * the fakes recorded or the positions that were stored. The stores and fakes must exist before the
 * state is opened, and the state must go before them, because its services point to them. The
 * engine pointer is set when the state asks for its engine, so a test can use it after opening.
 */
#include "core/preferences_store.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/user_data_store.h"
#include "fake_playback_engine.h"
#include "fake_player_window.h"
#include "fake_timers.h"
#include "playback/player_screen_state.h"
#include "support/memory_secure_store.h"
#include "watch_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

namespace tovik {

namespace {

using namespace std::chrono_literals;
using test::FakePlaybackEngine;

using test::kProfile;
using test::secondsOf;

}  // namespace

class PlayerScreenStateTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesStore> m_prefs;
    test::MemorySecureStore m_secure;
    std::unique_ptr<SettingsService> m_settings;
    std::unique_ptr<test::FakeClock> m_clock;
    std::unique_ptr<test::FakeTimers> m_timers;
    std::unique_ptr<test::FakePlayerWindow> m_window;
    // Declared after the stores, clock, timers and window that its services point to, so it is
    // also destroyed before them.
    std::unique_ptr<PlayerScreenState> m_state;
    // Borrowed: the engine belongs to whoever called createEngine. Opening a film or season again
    // replaces it.
    FakePlaybackEngine *m_engine = nullptr;

    // Makes a new store over the shared preferences, so a check reads what was really written and
    // not the state's own object. The cast is needed because this method is const while the store
    // takes a changeable reference.
    UserDataStore userData() const
    {
        return UserDataStore(*m_prefs, const_cast<test::MemorySecureStore &>(m_secure), *m_settings);
    }
    // An item with no entry gives nullopt, which keeps a removed position apart from a position of
    // zero.
    std::optional<WatchProgress> stored(const QString &itemId) const
    {
        const WatchProgressMap map = userData().watchProgressMap(kProfile);
        return map.contains(itemId) ? std::optional(map.value(itemId)) : std::nullopt;
    }

    PlayerScreenServices services()
    {
        PlayerScreenServices s;
        // The raw pointer is taken before the ownership is handed over, so tests can emit the
        // engine's signals and read its recorded calls.
        s.createEngine = [this] {
            auto engine = std::make_unique<FakePlaybackEngine>();
            m_engine = engine.get();
            return engine;
        };
        s.createUserData = [this] { return std::make_unique<UserDataStore>(*m_prefs, m_secure, *m_settings); };
        s.clock = m_clock.get();
        s.timers = m_timers.get();
        s.settings = m_settings.get();
        s.window = m_window.get();
        s.navigation = m_window.get();
        return s;
    }

    // A film of the detail screen: with a profile and an item id.
    PlayerScreenState &openFilm(MediaTime start = MediaTime::zero(), const QString &profile = kProfile,
                                const QString &item = QStringLiteral("movie_7"))
    {
        // On a second call within one test the new state is built before the assignment destroys
        // the old one.
        m_state = std::make_unique<PlayerScreenState>(services());
        m_state->setUrl(QStringLiteral("http://127.0.0.1/film.mkv"));
        m_state->setTitle(QStringLiteral("Film"));
        m_state->setProfileId(profile);
        m_state->setItemId(item);
        m_state->setStartPosition(start);
        m_state->start();
        return *m_state;
    }

    // Episode `index` of three, with a profile.
    PlayerScreenState &openSeason(int index)
    {
        // The index counts from 0 but the ids from 1: index 1 opens "episode_2" at e2.mkv. The
        // url, title and item id are taken from the same entry, so they agree with the list.
        m_state = std::make_unique<PlayerScreenState>(services());
        QList<PlayerScreenState::Episode> episodes;
        for (int i = 1; i <= 3; ++i)
            episodes.append({QStringLiteral("episode_%1").arg(i), QStringLiteral("Episode %1").arg(i),
                             QStringLiteral("http://127.0.0.1/e%1.mkv").arg(i)});
        m_state->setEpisodeList(episodes);
        m_state->setStartIndex(index);
        m_state->setUrl(episodes[index].url);
        m_state->setTitle(episodes[index].name);
        m_state->setProfileId(kProfile);
        m_state->setItemId(episodes[index].id);
        m_state->start();
        return *m_state;
    }

    // The duration goes first, so the length is known when the position arrives. The clock does
    // not move here: a test that needs time to pass advances it before or after.
    void play(double positionSeconds, double durationSeconds)
    {
        emit m_engine->duration(secondsOf(durationSeconds));
        emit m_engine->position(secondsOf(positionSeconds));
    }

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void init()
    {
        // The directory lives for the whole run, so the file is removed before loading; otherwise
        // a test would start with the positions and settings of the one before.
        QFile::remove(m_dir.filePath("prefs.json"));
        m_prefs = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
        m_prefs->load();
        m_secure = {};
        m_settings = std::make_unique<SettingsService>();
        m_settings->loadSettings(*m_prefs, m_secure);
        m_clock = std::make_unique<test::FakeClock>();
        m_timers = std::make_unique<test::FakeTimers>(*m_clock);
        m_window = std::make_unique<test::FakePlayerWindow>();
    }

    void cleanup()
    {
        // The state saves the position as it is destroyed, so it goes while the stores and the
        // clock still exist. The engine pointer would dangle after that and is cleared.
        m_state.reset();
        m_engine = nullptr;
    }

    void startOpensWithTheDefaultVolumeAndSpeed()
    {
        // The settings are changed before opening, because the state hands them to the engine as
        // it opens. Comparing whole lists also proves that each value was sent once.
        m_settings->setValue(setting::defaultVolume, 40.0);
        m_settings->setValue(setting::defaultSpeed, 1.25);
        openFilm();
        QCOMPARE(m_engine->volumes, QList<double>({40.0}));
        QCOMPARE(m_engine->rates, QList<double>({1.25}));
        QCOMPARE(m_engine->opened, QStringList({"http://127.0.0.1/film.mkv"}));
        QVERIFY(m_engine->seeks.isEmpty());
        QCOMPARE(m_state->speedOptions()->selected(), QStringLiteral("1.25"));
    }

    void watchPositionsNeedProfileAndItem_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("item");
        QTest::newRow("catalogue row: no profile") << ""
                                                   << "movie_7";
        QTest::newRow("no item id") << kProfile << "";
    }
    void watchPositionsNeedProfileAndItem()
    {
        QFETCH(QString, profile);
        QFETCH(QString, item);
        openFilm(MediaTime::zero(), profile, item);
        // Twenty seconds of play is well past the 5 s between saves, and the state is then
        // destroyed, so both ways of saving get their chance. The empty profile is checked too, in
        // case a position was filed under no name.
        for (int s = 1; s <= 20; ++s) {
            m_clock->advanceMs(1000);
            play(s, 5400);
        }
        m_state.reset();
        QVERIFY(userData().watchProgressMap(kProfile).isEmpty());
        QVERIFY(userData().watchProgressMap(QString()).isEmpty());
    }

    void leavingSavesThePosition_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("kept");
        QTest::newRow("300 of 5400") << 300.0 << true;
        // 5399.5 of 5400 counts as watched to the end, so the entry is removed; 0.6 s counts as
        // not begun and is removed as well.
        QTest::newRow("in the last second") << 5399.5 << false;
        QTest::newRow("below one second") << 0.6 << false;
    }
    void leavingSavesThePosition()
    {
        QFETCH(double, position);
        QFETCH(bool, kept);
        // A position of 120 is stored beforehand, so the rows that keep nothing prove a removal
        // and not just that nothing was written.
        userData().saveWatchProgress(kProfile, "movie_7", 120, 5400);
        openFilm();
        emit m_engine->duration(secondsOf(5400));
        m_clock->advanceMs(500);
        emit m_engine->position(secondsOf(position));
        m_state.reset();
        if (kept)
            QCOMPARE(*stored("movie_7"), (WatchProgress{300, 5400}));
        else
            QVERIFY(!stored("movie_7"));
    }

    // The page beneath reloads the positions as soon as the player closes.
    void closingSavesThePositionBeforeThePageGoes()
    {
        openFilm();
        // 0.2 s is too early to be stored, but it still starts the 5 s wait, so 3.4 s, reported
        // three seconds later, is held back until the screen closes. It is then stored in whole
        // seconds, as 3.
        play(0.2, 20);
        m_clock->advanceMs(3000);
        emit m_engine->position(secondsOf(3.4));
        QVERIFY(!stored("movie_7"));  // within 5 s of the first save
        m_state->closeScreen();
        QCOMPARE(m_window->closes, 1);
        QVERIFY(stored("movie_7"));
        QCOMPARE(*stored("movie_7"), (WatchProgress{3, 20}));
        m_state.reset();
        QCOMPARE(*stored("movie_7"), (WatchProgress{3, 20}));
    }

    // The resume seek waits for the duration and is sent once, although the duration is reported
    // twice. Until the picture has reached 754 s, positions near the start must not replace the
    // stored one.
    void resumeSeeksOnceWhenTheDurationIsKnown()
    {
        userData().saveWatchProgress(kProfile, "movie_7", 754, 5400);
        openFilm(754s);
        QVERIFY(m_engine->seeks.isEmpty());
        emit m_engine->duration(secondsOf(5400));
        QCOMPARE(m_engine->seeks, QList<MediaTime>({754s}));
        // The picture still shows the start: the stored position stays.
        m_clock->advanceMs(200);
        emit m_engine->position(secondsOf(0.3));
        QCOMPARE(stored("movie_7")->position, 754);
        emit m_engine->duration(secondsOf(5400));
        emit m_engine->position(secondsOf(754.1));
        QCOMPARE(m_engine->seeks.size(), 1);
        QCOMPARE(stored("movie_7")->position, 754);
        // Five seconds after the landing the next save is due, and 760.2 is stored as 760.
        m_clock->advanceMs(5000);
        emit m_engine->position(secondsOf(760.2));
        QCOMPARE(stored("movie_7")->position, 760);
    }

    void leavingBeforeTheResumeLandedKeepsTheSavedPosition()
    {
        userData().saveWatchProgress(kProfile, "movie_7", 754, 5400);
        openFilm(754s);
        // The seek has been asked for, but the picture is still at 0.2 s. Saved as an ordinary
        // position it would remove the entry, being below one second.
        play(0.2, 5400);
        m_state.reset();
        QCOMPARE(stored("movie_7")->position, 754);
    }

    // An error shows the message and reopens the same address after 3 s. The place to resume is
    // the last position heard, 103 and not the 100 at the time of the error, and it must outlast a
    // second failure.
    void reopeningResumesWhereThePictureStopped()
    {
        openFilm();
        play(100, 5400);
        emit m_engine->error(QStringLiteral("failed"));
        // The engine plays on what it holds until the reopen is due.
        emit m_engine->position(secondsOf(103));
        QVERIFY(m_state->messageShown());
        m_timers->advance(3000);
        QCOMPARE(m_engine->opened.last(), QStringLiteral("http://127.0.0.1/film.mkv"));
        // The reopened stream fails again before its resume seek landed.
        emit m_engine->error(QStringLiteral("failed"));
        m_timers->advance(3000);
        // Neither reopened stream has told its duration yet, so the seek is still waiting.
        QVERIFY(m_engine->seeks.isEmpty());
        emit m_engine->duration(secondsOf(5400));
        QCOMPARE(m_engine->seeks, QList<MediaTime>({103s}));
        QCOMPARE(m_state->retries(), 2);
        emit m_engine->position(secondsOf(103.1));
        QVERIFY(!m_state->messageShown());
        // Two failures counted two retries; a position at the resumed place ends the trouble,
        // hides the message and sets the count back to zero.
        QCOMPARE(m_state->retries(), 0);
    }

    void aResumeThatFailsBeforeItLandsIsKept()
    {
        userData().saveWatchProgress(kProfile, "movie_7", 754, 5400);
        openFilm(754s);
        // The stream fails before it has reported a position, so the place to resume must stay the
        // requested 754 s and not become zero.
        emit m_engine->error(QStringLiteral("failed"));
        m_timers->advance(3000);
        emit m_engine->duration(secondsOf(5400));
        QCOMPARE(m_engine->seeks, QList<MediaTime>({754s}));
    }

    void countdownFromSixStartsTheNextEpisode()
    {
        userData().saveWatchProgress(kProfile, "episode_1", 1200, 1300);
        openSeason(0);
        // Half a second before the end is near enough for the completion to count as a real end,
        // which brings up the card.
        play(1299.5, 1300);
        emit m_engine->completed(true);
        QVERIFY(m_state->nextCardShown());
        QVERIFY(m_state->countdownRunning());
        QCOMPARE(m_state->nextTitle(), QStringLiteral("Episode 2"));
        // The 6 is read before any time passes, and five steps of one second give 5 to 1. The
        // sixth step, below, opens the next episode, so a 0 is not shown.
        QList<int> shown{m_state->countdown()};
        for (int i = 0; i < 5; ++i) {
            m_timers->advance(1000);
            shown.append(m_state->countdown());
        }
        QCOMPARE(shown, QList<int>({6, 5, 4, 3, 2, 1}));
        QCOMPARE(m_engine->opened.size(), 1);
        m_timers->advance(1000);
        QCOMPARE(m_engine->opened.last(), QStringLiteral("http://127.0.0.1/e2.mkv"));
        QCOMPARE(m_state->index(), 1);
        QCOMPARE(m_state->currentTitle(), QStringLiteral("Episode 2"));
        QVERIFY(!m_state->nextCardShown());
        QVERIFY(!m_state->countdownRunning());
        // The switch may need the event loop to turn before it ends, so this waits instead of
        // checking at once.
        QTRY_VERIFY(!m_state->isSwitching());
        // The finished episode's position is removed; the next one is watched now.
        QVERIFY(!stored("episode_1"));
        // value(0) gives an empty text for an empty list, so a missing entry fails the comparison
        // instead of reading past the end.
        QCOMPARE(userData().continueWatchingIds(kProfile).value(0), QStringLiteral("episode_2"));
    }

    void endOfAnItem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("autoNext");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("countdown");
        // Index 2 is the last of three: there is nothing to go to, so no card comes even with
        // automatic next on.
        QTest::newRow("last episode") << 2 << true << false << false;
        QTest::newRow("automatic next off") << 0 << false << true << false;
        QTest::newRow("automatic next on") << 0 << true << true << true;
    }
    void endOfAnItem()
    {
        QFETCH(int, index);
        QFETCH(bool, autoNext);
        QFETCH(bool, card);
        QFETCH(bool, countdown);
        m_settings->setValue(setting::autoNextEpisode, autoNext);
        openSeason(index);
        play(1299.5, 1300);
        emit m_engine->completed(true);
        QCOMPARE(m_state->nextCardShown(), card);
        QCOMPARE(m_state->countdownRunning(), countdown);
        if (card && !countdown) {
            // Ten seconds is longer than the six of the countdown, so a countdown running unseen
            // would have opened the next episode by now.
            m_timers->advance(10000);
            QCOMPARE(m_engine->opened.size(), 1);
            m_state->switchEpisode(+1);  // the card's tap
            QCOMPARE(m_engine->opened.last(), QStringLiteral("http://127.0.0.1/e2.mkv"));
        }
    }

    void playingDuringTheCountdownHidesTheCard()
    {
        openSeason(0);
        play(1299.5, 1300);
        emit m_engine->completed(true);
        // Two of the six seconds are spent when playing starts again. The ten that follow would
        // finish the countdown if it had merely been hidden.
        m_timers->advance(2000);
        emit m_engine->playing(true);
        QVERIFY(!m_state->nextCardShown());
        QVERIFY(!m_state->countdownRunning());
        m_timers->advance(10000);
        QCOMPARE(m_engine->opened.size(), 1);
    }

    void anEndFarFromTheDurationIsAFailure_data()
    {
        QTest::addColumn<double>("endedAt");
        QTest::addColumn<double>("duration");
        QTest::newRow("3:16 of 6:00") << 196.0 << 360.0;
        // The half second used by the countdown test is an end; six seconds short is already a
        // failure. With no duration there is nothing to measure against, so that end is a failure
        // too.
        QTest::newRow("6 s before the end") << 354.0 << 360.0;
        QTest::newRow("a stream without duration") << 40.0 << 0.0;
    }
    // Such an end is handled like an error: the message shows, the same episode is reopened after
    // 3 s, and the seek goes back to where the stream stopped. The next episode is not offered.
    void anEndFarFromTheDurationIsAFailure()
    {
        QFETCH(double, endedAt);
        QFETCH(double, duration);
        openSeason(0);
        play(endedAt, duration);
        emit m_engine->completed(true);
        QVERIFY(!m_state->nextCardShown());
        QVERIFY(m_state->messageShown());
        m_timers->advance(3000);
        QCOMPARE(m_engine->opened, (QStringList{"http://127.0.0.1/e1.mkv", "http://127.0.0.1/e1.mkv"}));
        // The seek waits for a duration, so the row without one is given 100 s here; its resume at
        // 40 s could not be sent otherwise.
        play(0, duration > 0 ? duration : 100);
        QCOMPARE(m_engine->seeks.value(0), secondsOf(endedAt));
        QCOMPARE(m_state->currentItemId(), QStringLiteral("episode_1"));
    }

    void previousAndNextRules_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first") << 0 << false << true;
        QTest::newRow("middle") << 1 << true << true;
        QTest::newRow("last") << 2 << true << false;
    }
    void previousAndNextRules()
    {
        QFETCH(int, index);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        openSeason(index);
        QCOMPARE(m_state->hasPreviousEpisode(), previous);
        QCOMPARE(m_state->hasNextEpisode(), next);
        m_state->switchEpisode(-1);
        QTRY_VERIFY(!m_state->isSwitching());
        QCOMPARE(m_state->index(), previous ? index - 1 : index);

        // The first switch may have moved the index, so the season is opened afresh, with a new
        // engine whose list of opens starts empty. Opening gives one entry and a switch that is
        // allowed adds the second.
        openSeason(index);
        m_state->switchEpisode(+1);
        QTRY_VERIFY(!m_state->isSwitching());
        QCOMPARE(m_state->index(), next ? index + 1 : index);
        QCOMPARE(m_engine->opened.size(), next ? 2 : 1);
    }

    void aFilmHasNoEpisodes()
    {
        openFilm();
        QVERIFY(!m_state->hasPreviousEpisode());
        QVERIFY(!m_state->hasNextEpisode());
        m_state->switchEpisode(+1);
        QCOMPARE(m_engine->opened.size(), 1);
    }

    void movingBackKeepsTheCurrentPosition()
    {
        openSeason(1);
        play(300, 1300);
        // The position is filed under the episode being left, before the item changes, and the new
        // episode starts from 0 instead of showing the old 300 s.
        m_state->switchEpisode(-1);
        QCOMPARE(*stored("episode_2"), (WatchProgress{300, 1300}));
        QCOMPARE(m_state->currentItemId(), QStringLiteral("episode_1"));
        QCOMPARE(m_state->positionMs(), 0.0);
    }

    void aSecondSwitchWaitsForTheFirst()
    {
        openSeason(0);
        // Set after the season has opened, so it is the switch that hangs. The second switch and
        // the completion are then ignored: two opens, for e1 and e2.
        m_engine->holdOpens = true;
        m_state->switchEpisode(+1);
        m_state->switchEpisode(+1);
        emit m_engine->completed(true);  // no card while switching
        QCOMPARE(m_engine->opened.size(), 2);
        QVERIFY(m_state->isSwitching());
        QVERIFY(!m_state->nextCardShown());
        m_engine->finishOpen();
        QTRY_VERIFY(!m_state->isSwitching());
        m_state->switchEpisode(+1);
        // Reaching e3 from here shows that the ignored switch was not queued: the index had moved
        // by one, to e2.
        QCOMPARE(m_engine->opened.last(), QStringLiteral("http://127.0.0.1/e3.mkv"));
    }

    void aFailedSwitchStillEnds()
    {
        openSeason(0);
        m_engine->holdOpens = true;
        m_state->switchEpisode(+1);
        // The failed open still leaves the index on the second episode, so the next switch goes to
        // e3. What must not happen is a state that stays switching and refuses all later switches.
        m_engine->finishOpen(/*fail=*/true);
        QTRY_VERIFY(!m_state->isSwitching());
        m_state->switchEpisode(+1);
        QCOMPARE(m_engine->opened.last(), QStringLiteral("http://127.0.0.1/e3.mkv"));
    }

    void seeksStayWithinTheMedia_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("skip");
        QTest::addColumn<MediaTime>("expected");
        // 3 - 10 would be -7 and becomes 0; 5395 + 10 would be 5405 and becomes the duration,
        // 5400.
        QTest::newRow("back near the start") << 3.0 << -10 << MediaTime(0s);
        QTest::newRow("forward near the end") << 5395.0 << 10 << MediaTime(5400s);
        QTest::newRow("forward") << 100.0 << 10 << MediaTime(110s);
    }
    void seeksStayWithinTheMedia()
    {
        QFETCH(double, position);
        QFETCH(int, skip);
        QFETCH(MediaTime, expected);
        openFilm();
        play(position, 5400);
        m_state->skipBy(skip);
        // seekTo takes milliseconds: this asks for 6000 s in a film of 5400 s and is held to its
        // end.
        m_state->seekTo(6000.0 * 1000);
        QCOMPARE(m_engine->seeks, QList<MediaTime>({expected, 5400s}));
    }

    void skipStepFollowsTheSetting_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: nothing stored
        QTest::addColumn<int>("step");
        QTest::newRow("nothing stored") << QVariant() << 10;
        QTest::newRow("5") << QVariant(qint64(5)) << 5;
        QTest::newRow("30") << QVariant(qint64(30)) << 30;
        // A stored step of zero would leave the arrow keys without effect, so the default of 10 is
        // used.
        QTest::newRow("0 would not move") << QVariant(qint64(0)) << 10;
    }
    void skipStepFollowsTheSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, step);
        if (stored.isValid())
            m_settings->setValue(setting::skipSeconds, stored);
        openFilm();
        play(100, 5400);
        QCOMPARE(m_state->skipSeconds(), step);
        QVERIFY(m_state->handleScreenKey(Qt::Key_Left, false));
        QVERIFY(m_state->handleScreenKey(Qt::Key_Right, false));
        // In a text field the arrows move the cursor.
        QVERIFY(!m_state->handleScreenKey(Qt::Key_Left, true));
        // No position is reported between the two keys, so both count from 100: a step of 5 gives
        // 95 and then 105. The key pressed in a text field is refused and adds no seek.
        QCOMPARE(m_engine->seeks,
                 QList<MediaTime>(
                     {MediaTime(std::chrono::seconds(100 - step)), MediaTime(std::chrono::seconds(100 + step))}));
    }

    // The setting "ger" must find the track marked "deu", the other three-letter code for German.
    // The choice is made once per media: the second, equal notice picks nothing, so it could not
    // undo a choice the user made since.
    void tracksArePickedFromTheMediasOwnList()
    {
        m_settings->setValue(setting::audioLanguage, QStringLiteral("ger"));
        m_settings->setValue(setting::subtitleLanguage, QStringLiteral("off"));
        openFilm();
        QVERIFY(m_engine->audioTracks.isEmpty());  // the reset notice spends nothing
        TrackLists lists;
        lists.audio += {{"1", std::nullopt, QStringLiteral("en")}, {"2", std::nullopt, QStringLiteral("deu")}};
        lists.subtitle += {{"3", std::nullopt, QStringLiteral("en")}};
        emit m_engine->tracks(lists);
        emit m_engine->tracks(lists);
        QCOMPARE(m_engine->audioTracks.size(), 1);
        QCOMPARE(m_engine->audioTracks[0].id, QStringLiteral("2"));
        QCOMPARE(m_engine->subtitleTracks, QList<TrackInfo>({TrackInfo::off()}));
        m_state->selectAudioTrack(QStringLiteral("1"));
        m_state->selectAudioTrack(QStringLiteral("9"));  // not listed: nothing
        QCOMPARE(m_engine->audioTracks.size(), 2);
        // The menu holds two rows besides the two audio tracks.
        QCOMPARE(m_state->audioOptions()->rowCount(), 4);
    }

    void menusChangeFitAndSpeed()
    {
        openFilm();
        m_state->chooseFit(QStringLiteral("cover"));
        QCOMPARE(m_state->fit(), VideoFit::Cover);
        // An unknown fit falls back to Contain, while an unknown speed is ignored and keeps 1.5.
        // The 1.0 in the list of rates was sent on opening.
        m_state->chooseFit(QStringLiteral("sideways"));
        QCOMPARE(m_state->fit(), VideoFit::Contain);
        m_state->chooseSpeed(QStringLiteral("1.5"));
        m_state->chooseSpeed(QStringLiteral("fast"));
        QCOMPARE(m_engine->rates, QList<double>({1.0, 1.5}));
        QCOMPARE(m_state->speedOptions()->selected(), QStringLiteral("1.5"));
        m_state->changeVolume(30);
        QCOMPARE(m_engine->volumes.last(), 30.0);
    }

    void afterLeavingNoTimerOrNoticeActs()
    {
        openSeason(0);
        play(1299.5, 1300);
        emit m_engine->completed(true);
        m_state->chrome()->toggleMiniPlayer();
        // Kept apart so that a late notice can be sent through the engine that leave has disposed
        // of.
        FakePlaybackEngine *engine = m_engine;
        m_state->leave();
        QVERIFY(!m_window->miniPlayer);
        QCOMPARE(engine->disposals, 1);
        QCOMPARE(m_timers->running(), 0);
        // Long enough for the countdown to run out and open the next episode, had its timer been
        // left running. The late error after it must neither show a message nor plan a reopen.
        m_timers->advance(10000);
        emit engine->error(QStringLiteral("late"));
        QCOMPARE(engine->opened.size(), 1);
        QVERIFY(!m_state->messageShown());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::PlayerScreenStateTest)
#include "tst_player_screen_state.moc"
