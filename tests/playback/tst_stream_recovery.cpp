// The players over real libmpv, fed by a loopback server that stops, drops
// its connections, cuts a film mid-body, falls silent and comes back.
#include "live_fixture.h"
#include "media_fixtures.h"
#include "playback/engine_functions.h"
#include "playback/live_player_screen_state.h"
#include "playback/media_player.h"
#include "playback/player_screen_state.h"
#include "playback/player_settings.h"
#include "stream_server.h"
#include "watch_test_support.h"

#include <QtTest>

namespace tovik {

namespace {

using namespace std::chrono_literals;
using test::StreamServer;

// Real playback waits for the network and the engine, never for a fixed time.
constexpr int kPlayWithin = 90000;

// The fixture's settings, user data, clock and timers with the real engine.
PlayerScreenServices realEngine(test::LiveFixture &f)
{
    // Only the engine factory is replaced; the copy keeps the rest of the fixture's services, so
    // retry delays still run on fake time while playback is real.
    PlayerScreenServices services = f.services();
    services.createEngine = [] { return std::unique_ptr<PlaybackEngine>(createMediaPlayer()); };
    return services;
}

CatalogSection channelsAt(const QStringList &urls)
{
    QList<CatalogItemFields> items;
    // Ids, names and stream ids follow the position in the list: the first URL becomes live_0, the
    // channel that openLive starts with.
    for (qsizetype i = 0; i < urls.size(); ++i) {
        CatalogItemFields item;
        item.id = QStringLiteral("live_%1").arg(i);
        item.name = QStringLiteral("Channel %1").arg(i);
        item.url = urls.at(i);
        item.streamId = QString::number(i);
        items.append(item);
    }
    CatalogSection section;
    section.items = makeItems(items);
    return section;
}

}  // namespace

// Two kinds of time meet here: network and engine take real time and are waited for, while the
// retry delay passes only when a test advances the fixture's timers. Servers are declared before
// the player state, so the player is gone before its server is.
class StreamRecoveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LiveFixture> m_f;

    std::unique_ptr<LivePlayerScreenState> openLive(const QStringList &urls)
    {
        // The state takes the fixture's parental and guide objects as well as its services, so it
        // must not outlive m_f.
        auto state = std::make_unique<LivePlayerScreenState>(realEngine(*m_f), *m_f->parental, m_f->guides);
        state->setSection(channelsAt(urls));
        state->setStartChannelId(QStringLiteral("live_0"));
        state->start();
        return state;
    }

private slots:
    // A failure here makes QtTest skip the remaining tests, which could not play anything without
    // the library.
    void initTestCase() { QVERIFY2(engineFunctions(), "libmpv could not be loaded"); }
    // A new fixture for every test and data row, so saved progress and pending timers do not carry
    // over.
    void init() { m_f = std::make_unique<test::LiveFixture>(); }
    void cleanup() { m_f.reset(); }

    void aLiveStreamThatDropsIsRetriedAndPlaysAgain_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("the server stops") << QStringLiteral("stop");
        QTest::newRow("the connection is closed mid-body") << QStringLiteral("drop");
        QTest::newRow("the server falls silent") << QStringLiteral("silence");
    }
    void aLiveStreamThatDropsIsRetriedAndPlaysAgain()
    {
        QFETCH(QString, fault);
        StreamServer server(test::mediaPath(QStringLiteral("live.ts")), StreamServer::Kind::live, 60);
        auto state = openLive({server.url()});
        QTRY_VERIFY_WITH_TIMEOUT(state->isPlaying(), kPlayWithin);

        if (fault == QLatin1String("stop"))
            server.stop();
        else if (fault == QLatin1String("drop"))
            server.dropConnections();
        else
            server.fallSilent();
        // The three faults show themselves at different speeds, so the wait is for the message and
        // not for a set time. All of them must end in the same first retry.
        QTRY_VERIFY_WITH_TIMEOUT(state->messageShown(), kPlayWithin);
        QCOMPARE(state->message(),
                 tovik::trArgs(QStringLiteral("live_player_stream_would_not_open_retrying"), {1, 10}));
        QCOMPARE(state->retries(), 1);

        QVERIFY(server.comeBack());
        // Read once the server is back and before the timers move, so a higher number later can
        // only come from a new request.
        const int requestsBefore = server.requests();
        // Runs out the 3000 ms retry delay at once; opening the stream afterwards still takes real
        // time.
        m_f->timers.advance(3000);
        QTRY_VERIFY_WITH_TIMEOUT(server.requests() > requestsBefore, kPlayWithin);
        QTRY_VERIFY_WITH_TIMEOUT(state->isPlaying() && !state->messageShown(), kPlayWithin);
        // Playing again sets the count to zero, so a later fault would start from the first try.
        QCOMPARE(state->retries(), 0);
    }

    void aFilmCutMidPlayResumesWhereItStopped_data()
    {
        QTest::addColumn<bool>("episode");
        QTest::newRow("a film") << false;
        QTest::newRow("an episode: no countdown, its position kept") << true;
    }
    void aFilmCutMidPlayResumesWhereItStopped()
    {
        QFETCH(bool, episode);
        StreamServer server(test::mediaPath(QStringLiteral("film.mp4")), StreamServer::Kind::film);
        // The server ends the body after an eighth of the file, far enough in for playback to
        // begin and far from the end.
        server.cutAt(server.size() / 8);
        PlayerScreenState state(realEngine(*m_f));
        const QString item = episode ? QStringLiteral("episode_1") : QStringLiteral("movie_7");
        if (episode) {
            // Both episodes use the same server. The second exists so that a wrongly detected end
            // would have something to count down to.
            state.setEpisodeList({{QStringLiteral("episode_1"), QStringLiteral("Episode 1"), server.url()},
                                  {QStringLiteral("episode_2"), QStringLiteral("Episode 2"), server.url()}});
            state.setStartIndex(0);
        }
        state.setUrl(server.url());
        state.setTitle(QStringLiteral("Film"));
        state.setProfileId(test::kProfile);
        state.setItemId(item);
        state.start();
        // The duration must be known before the stop is judged, since the distance to the end is
        // measured from it below.
        QTRY_VERIFY_WITH_TIMEOUT(state.isPlaying() && state.duration() > 30s, kPlayWithin);

        // The data ends long before the media does: a failure, not the end.
        // The engine plays what it holds, then stops there.
        QTRY_VERIFY_WITH_TIMEOUT(state.messageShown(), kPlayWithin);
        // The message can come while buffered data is still playing. Reading the position before
        // playback stops would give a value that is soon passed.
        QTRY_VERIFY_WITH_TIMEOUT(!state.isPlaying(), kPlayWithin);
        const MediaTime stoppedAt = state.position();
        // Something was really played, and more than 10 s were still to come, so the stop cannot
        // be taken for the end of the film.
        QVERIFY2(stoppedAt > 1s && stoppedAt < state.duration() - 10s, qPrintable(QString::number(stoppedAt.count())));
        QVERIFY(!state.nextCardShown());
        QVERIFY(!state.countdownRunning());

        QVERIFY(server.comeBack());
        m_f->timers.advance(3000);
        // All three are needed: the message is gone, the engine plays, and the position has moved
        // past the stop. A restart from zero would not meet the last one at first.
        QTRY_VERIFY_WITH_TIMEOUT(!state.messageShown() && state.isPlaying() && state.position() > stoppedAt,
                                 kPlayWithin);
        QCOMPARE(state.currentItemId(), item);
        // An upper bound as well, so a jump far ahead is not accepted as resuming.
        QVERIFY(state.position() < stoppedAt + 10s);

        state.leave();
        const WatchProgressMap saved = m_f->userData().watchProgressMap(test::kProfile);
        QVERIFY(saved.contains(item));
        // The saved position is in whole seconds, so the stop is cut down the same way: after a
        // stop at 7.9 s, a saved 7 is enough.
        QVERIFY(saved.value(item).position >= std::chrono::duration_cast<std::chrono::seconds>(stoppedAt).count());
    }

    // Follows the open connections on the servers' side, because a stream left running would not
    // show in the player's own state.
    void theMultiViewAfterASwitchLeavesNoStreamBehindIt()
    {
        StreamServer first(test::mediaPath(QStringLiteral("live.ts")), StreamServer::Kind::live, 60);
        StreamServer second(test::mediaPath(QStringLiteral("live.ts")), StreamServer::Kind::live, 60);
        auto state = openLive({first.url(), second.url()});
        QTRY_VERIFY_WITH_TIMEOUT(state->isPlaying(), kPlayWithin);
        state->switchBy(+1);
        // The new channel's connection must be open and the old one closed at the same time; each
        // server sees only its own channel.
        QTRY_VERIFY_WITH_TIMEOUT(second.openConnections() == 1 && first.openConnections() == 0, kPlayWithin);
        // The second open of one engine plays too.
        QTRY_VERIFY_WITH_TIMEOUT(state->isPlaying(), kPlayWithin);

        state->openMultiView();
        // Opening the multi view has to release the channel's connection, not merely pause the
        // picture.
        QTRY_VERIFY_WITH_TIMEOUT(second.openConnections() == 0, kPlayWithin);
        QVERIFY(!state->isPlaying());

        // Counted while the multi view is open, so that closing it must lead to a new request and
        // not to reuse of an old connection.
        const int requestsBefore = second.requests();
        m_f->window.pageClosed();
        QTRY_VERIFY_WITH_TIMEOUT(second.requests() > requestsBefore && state->isPlaying(), kPlayWithin);
        // Coming back opens the channel once; a second connection would mean that an earlier
        // stream was still held.
        QCOMPARE(second.openConnections(), 1);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::StreamRecoveryTest)
#include "tst_stream_recovery.moc"
