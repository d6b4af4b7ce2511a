/*
 * Checks the live player's screen state from opening a channel to leaving the page: switching,
 * retries after failures, volume and fit, favourites, the parental lock and the hand-over to the
 * multi view. The fixture's engine and window record the calls made to them, and the tests play
 * the engine's part by emitting its signals. Delays run on the fixture's timers, so a reopen
 * happens only when a test advances them. Settings that apply at the start are therefore set
 * before open(), which creates and starts the state.
 */
#include "live_fixture.h"
#include "playback/live_player_screen_state.h"

#include <QtTest>

namespace tovik {

namespace {

constexpr auto kProfile = "1";

}  // namespace

class LivePlayerScreenStateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LiveFixture> m_f;
    std::unique_ptr<LivePlayerScreenState> m_state;

    // The section alternates its categories: even channels are news, odd ones sport. With the
    // default six channels, each has three.
    LivePlayerScreenState &open(int channels = 6, const QString &start = QStringLiteral("live_2"),
                                const QString &category = QStringLiteral("all"))
    {
        m_state = std::make_unique<LivePlayerScreenState>(m_f->services(), *m_f->parental, m_f->guides);
        m_state->setProfileId(QString::fromLatin1(kProfile));
        m_state->setSection(test::liveSection(channels));
        m_state->setStartChannelId(start);
        m_state->setCategoryId(category);
        m_state->start();
        return *m_state;
    }

    QStringList rowIds() const
    {
        QStringList ids;
        LiveChannelListModel *model = m_state->channels();
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->data(model->index(row), LiveChannelListModel::IdRole).toString());
        return ids;
    }

    // The row within the list shown at this moment, or -1 if the channel is not in it. It must be
    // looked up again after a change of category.
    int rowOf(const QString &id) const { return int(rowIds().indexOf(id)); }

private slots:
    void init() { m_f = std::make_unique<test::LiveFixture>(); }
    void cleanup()
    {
        m_state.reset();
        m_f.reset();
    }

    void startPlaysTheStartChannelAtTheDefaultVolume()
    {
        // Has to be set before open(), because the volume goes to the engine as part of starting.
        m_f->settings.setValue(setting::defaultVolume, 35.0);
        LivePlayerScreenState &state = open();
        // Exactly one volume was sent, so the engine was not first set to some other level.
        QCOMPARE(m_f->engine->volumes, QList<double>{35.0});
        QCOMPARE(m_f->engine->opened, QStringList{"http://127.0.0.1/live/2.ts"});
        QCOMPARE(state.currentName(), QStringLiteral("Channel 2"));
        QVERIFY(!state.chrome()->controlsVisible());
    }

    void switchingPlaysTheChannelAndKeepsItAtTheTopOfKeepWatching()
    {
        LivePlayerScreenState &state = open();
        state.switchToRow(rowOf("live_4"));
        state.switchToRow(rowOf("live_1"));
        state.switchToRow(rowOf("live_1"));  // the one playing opens again
        // The first entry is the start channel and is skipped. Choosing the channel already
        // playing adds a further open.
        QCOMPARE(
            m_f->engine->opened.mid(1),
            (QStringList{"http://127.0.0.1/live/4.ts", "http://127.0.0.1/live/1.ts", "http://127.0.0.1/live/1.ts"}));
        // Newest first, and live_1 is listed once despite being chosen twice. The start channel
        // live_2 is missing: starting on a channel does not enter it here, switching to one does.
        QCOMPARE(m_f->userData().continueWatchingIds(kProfile), (QStringList{"live_1", "live_4"}));
        QCOMPARE(state.keepWatchingIds(), (QStringList{"live_1", "live_4"}));
        QCOMPARE(state.channels()->data(state.channels()->index(rowOf("live_1")), LiveChannelListModel::SelectedRole),
                 QVariant(true));
    }

    void nextAndPreviousWrapWithinTheListShown_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("expected");
        QTest::newRow("next") << "all"
                              << "live_2" << 1 << "live_3";
        QTest::newRow("past the end") << "all"
                                      << "live_5" << 1 << "live_0";
        QTest::newRow("before the start") << "all"
                                          << "live_0" << -1 << "live_5";
        // News shows live_0, live_2 and live_4, so the next after live_4 is live_0.
        QTest::newRow("within a category") << "news"
                                           << "live_4" << 1 << "live_0";
        QTest::newRow("previous within a category") << "sport"
                                                    << "live_1" << -1 << "live_5";
        // live_2 is not in sport, and the next channel is then the first one listed.
        QTest::newRow("from a channel not listed") << "sport"
                                                   << "live_2" << 1 << "live_1";
    }
    void nextAndPreviousWrapWithinTheListShown()
    {
        QFETCH(QString, category);
        QFETCH(QString, start);
        QFETCH(int, delta);
        QFETCH(QString, expected);
        LivePlayerScreenState &state = open(6, start, category);
        state.switchBy(delta);
        QCOMPARE(state.currentId(), expected);
    }

    void aFailingStreamIsReopenedTenTimesThenGivenUp()
    {
        LivePlayerScreenState &state = open();
        const QString url = QStringLiteral("http://127.0.0.1/live/2.ts");
        for (int attempt = 1; attempt <= 10; ++attempt) {
            emit m_f->engine->error(QStringLiteral("failed"));
            emit m_f->engine->error(QStringLiteral("failed again"));  // ignored while a reopen waits
            QVERIFY(state.messageBusy());
            QCOMPARE(state.message(),
                     tovik::trArgs(QStringLiteral("live_player_stream_would_not_open_retrying"), {attempt, 10}));
            // Nothing is opened before the delay is over: on the first attempt there is only the
            // start's own open, on the second there are two.
            QCOMPARE(m_f->engine->opened.size(), attempt);
            // The reopen is due 3 seconds after the failure.
            m_f->timers.advance(3000);
            QCOMPARE(m_f->engine->opened.size(), attempt + 1);
            QCOMPARE(m_f->engine->opened.last(), url);
        }
        // The eleventh failure in a row. No reopen is planned now, so the message stops showing as
        // busy.
        emit m_f->engine->error(QStringLiteral("failed"));
        QCOMPARE(state.message(), tovik::tr(QStringLiteral("live_player_channel_would_not_open_may")));
        QVERIFY(!state.messageBusy());
        // Twice the reopen delay: the final message has gone by then, and the engine was opened 11
        // times, once at the start and ten times as a retry.
        m_f->timers.advance(6000);
        QVERIFY(!state.messageShown());
        QCOMPARE(m_f->engine->opened.size(), 11);
        emit m_f->engine->error(QStringLiteral("failed"));  // the count started over
        QCOMPARE(state.retries(), 1);
    }

    void playingOnOrSwitchingEndsTheFailureRun()
    {
        LivePlayerScreenState &state = open();
        emit m_f->engine->error(QStringLiteral("failed"));
        m_f->timers.advance(3000);
        emit m_f->engine->error(QStringLiteral("failed"));
        QCOMPARE(state.retries(), 2);
        // The frames the engine still holds after the failure do not end the run.
        emit m_f->engine->position(std::chrono::seconds(5));
        QVERIFY(state.messageShown());
        m_f->timers.advance(3000);
        QCOMPARE(m_f->engine->opened.size(), 3);
        // After the reopen a position of zero does not prove that the stream plays; only one
        // beyond zero clears the message and the count.
        emit m_f->engine->position(MediaTime::zero());
        QVERIFY(state.messageShown());
        emit m_f->engine->position(std::chrono::seconds(1));
        QVERIFY(!state.messageShown());
        QCOMPARE(state.retries(), 0);

        emit m_f->engine->error(QStringLiteral("failed"));
        // The switch comes while a reopen of live_2 is waiting. If that were not dropped, a fourth
        // live/2.ts would follow live/3.ts in the list below.
        state.switchToRow(rowOf("live_3"));
        QVERIFY(!state.messageShown());
        m_f->timers.advance(3000);  // the pending reopen went with the switch
        QCOMPARE(m_f->engine->opened,
                 (QStringList{"http://127.0.0.1/live/2.ts", "http://127.0.0.1/live/2.ts", "http://127.0.0.1/live/2.ts",
                              "http://127.0.0.1/live/3.ts"}));
    }

    void aStreamThatEndsIsRetried()
    {
        LivePlayerScreenState &state = open();
        emit m_f->engine->position(std::chrono::seconds(40));
        // A live stream has no proper end, so completion is handled like an error, with the same 3
        // second delay.
        emit m_f->engine->completed(true);  // the server closed the stream or fell silent
        QCOMPARE(state.retries(), 1);
        QVERIFY(state.messageBusy());
        m_f->timers.advance(3000);
        QCOMPARE(m_f->engine->opened, (QStringList{"http://127.0.0.1/live/2.ts", "http://127.0.0.1/live/2.ts"}));
        // The signal also reports false, which is no end and must not count as another failure.
        emit m_f->engine->completed(false);
        QCOMPARE(state.retries(), 1);
    }

    void fitCyclesAndVolumeReachesTheEngine()
    {
        m_f->settings.setValue(setting::defaultFit, QStringLiteral("cover"));
        LivePlayerScreenState &state = open();
        QStringList fits{state.fitText()};
        // Three steps lead through the three fits and back to the one from the settings.
        for (int i = 0; i < 3; ++i) {
            state.cycleFit();
            fits.append(state.fitText());
        }
        QCOMPARE(fits, (QStringList{"cover", "fill", "contain", "cover"}));
        // Values above 100 are cut to 100.
        state.changeVolume(140);
        QCOMPARE(state.volume(), 100.0);
        state.changeVolume(20);
        QCOMPARE(m_f->engine->volumes.last(), 20.0);
    }

    void favouritesAndKeepWatchingAreKeptForTheProfile()
    {
        LivePlayerScreenState &state = open();
        state.toggleFavoriteAt(rowOf("live_3"));
        QCOMPARE(m_f->userData().favoriteIds(kProfile), QSet<QString>{"live_3"});
        QCOMPARE(state.channels()->data(state.channels()->index(rowOf("live_3")), LiveChannelListModel::FavoriteRole),
                 QVariant(true));
        // The row numbers now refer to the favourites list, so row 0 below is live_3.
        state.selectCategory(QStringLiteral("__favorites"));
        QCOMPARE(rowIds(), QStringList{"live_3"});
        // Removing the favourite takes its row out of the list being shown, without choosing the
        // category again.
        state.toggleFavoriteAt(0);
        QCOMPARE(rowIds(), QStringList{});

        // Needed before rowOf(): in the emptied favourites list live_3 would have no row.
        state.selectCategory(QStringLiteral("all"));
        state.switchToRow(rowOf("live_3"));
        state.selectCategory(QStringLiteral("__continue"));
        QCOMPARE(rowIds(), QStringList{"live_3"});
        // The entry disappears from the list shown and from the store, which is read again to
        // check it.
        state.removeFromKeepWatchingAt(0);
        QCOMPARE(rowIds(), QStringList{});
        QCOMPARE(m_f->userData().continueWatchingIds(kProfile), QStringList{});
    }

    void aBlockedCategoryAsksForThePinFirst()
    {
        m_f->blockCategory(QStringLiteral("sport"), QStringLiteral("lock"));
        LivePlayerScreenState &state = open();
        QSignalSpy asked(&state, &LivePlayerScreenState::categoryLocked);
        // The choice is only announced through the signal; the category stays as it was until
        // unlockCategory() is called.
        state.selectCategory(QStringLiteral("sport"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(state.categoryId(), QStringLiteral("all"));
        // The lock is opened first, then the category that was asked for is entered and its three
        // odd channels are listed.
        m_f->lock.setUnlocked(true);
        state.unlockCategory(QStringLiteral("sport"));
        QCOMPARE(state.categoryId(), QStringLiteral("sport"));
        QCOMPARE(rowIds(), (QStringList{"live_1", "live_3", "live_5"}));
    }

    void leavingGivesTheWindowBackAndEndsTheEngine()
    {
        LivePlayerScreenState &state = open();
        state.chrome()->setFullScreen(true);
        state.chrome()->toggleMiniPlayer();
        state.chrome()->toggleAlwaysOnTop();
        // Leaves a reopen waiting, so that the check for running timers at the end has one to find
        // if leaving does not stop it.
        emit m_f->engine->error(QStringLiteral("failed"));
        int disposals = -1;
        // The engine goes with the state and cannot be asked afterwards, so it writes its count
        // into this local. The -1 would remain if it were never deleted.
        m_f->engine->disposalsAtDeletion = &disposals;
        m_state.reset();
        QCOMPARE(disposals, 1);
        // The first call is from the test, the second from leaving. Full screen is given back in
        // the same way.
        QCOMPARE(m_f->window.miniPlayerCalls, (QList<bool>{true, false}));
        QCOMPARE(m_f->window.fullScreenCalls, (QList<bool>{true, false}));
        // Staying on top is not undone by leaving, unlike the other two.
        QVERIFY(m_f->window.alwaysOnTop);
        QCOMPARE(m_f->timers.running(), 0);
    }

    void theMultiViewOpensOnTheSectionAndThePlayerIsStoppedBehindIt_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("playing") << true;
        QTest::newRow("paused by the viewer") << false;
    }
    void theMultiViewOpensOnTheSectionAndThePlayerIsStoppedBehindIt()
    {
        QFETCH(bool, playing);
        LivePlayerScreenState &state = open();
        // Sets what the state believes about playback before the multi view opens. Both rows
        // expect the same result: a stop, not a pause toggle.
        emit m_f->engine->playing(playing);
        state.openMultiView();
        QCOMPARE(m_f->window.openedRoutes, QStringList{"multiView"});
        const QVariantMap arguments = m_f->window.openedArguments.first();
        QCOMPARE(arguments.value("startChannelId").toString(), QStringLiteral("live_2"));
        QCOMPARE(arguments.value("liveLists").value<CatalogSection>().items.size(), 6);
        // No sound and no connection beside the tiles'; back at live afterwards.
        QCOMPARE(m_f->engine->stops, 1);
        QCOMPARE(m_f->engine->toggles, 0);
        // Closing the page opens the channel again, even if the viewer had paused it. The stop
        // count staying at 1 shows that returning does not stop the engine a second time.
        m_f->window.pageClosed();
        QCOMPARE(m_f->engine->opened, (QStringList{"http://127.0.0.1/live/2.ts", "http://127.0.0.1/live/2.ts"}));
        QCOMPARE(m_f->engine->stops, 1);
    }

    void aReopenDueWhenTheMultiViewOpensIsDropped()
    {
        LivePlayerScreenState &state = open();
        emit m_f->engine->error(QStringLiteral("Failed to open"));
        QVERIFY(state.messageShown());
        state.openMultiView();
        // Past the 3 seconds at which the reopen was due. Only the start's open is recorded, so no
        // stream begins behind the multi view.
        m_f->timers.advance(5000);
        QCOMPARE(m_f->engine->opened.size(), 1);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::LivePlayerScreenStateTest)
#include "tst_live_player_screen_state.moc"
