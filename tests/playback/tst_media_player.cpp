/*
 * Plays short files from a test media server through a real MediaPlayer and checks what it reports
 * through the PlaybackEngine signals. Tests build their own player and attach a PlayerLog before
 * calling open, because a log attached later could miss the reset notice. They then poll the log
 * under a time limit, which keeps the event loop running while reports come in. Checks made
 * without such a wait are deliberate: they require the report to be there already when the call
 * returns.
 */
#include "media_fixtures.h"

#include "playback/engine_functions.h"
#include "playback/media_player.h"
#include "playback/player_options.h"

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace tovik {

namespace {

// MediaTime counts microseconds, so 1500000 gives 1.5.
double seconds(MediaTime time)
{
    return time.count() / 1e6;
}

// Records what a player reports, in order.
struct PlayerLog {
    // The lambdas hold this log's address, with `context` as the receiver that ends the
    // connections. Declare the log after its player, so that it goes first and nothing the player
    // sends while being destroyed reaches a dead log.
    explicit PlayerLog(MediaPlayer &player)
    {
        QObject::connect(&player, &PlaybackEngine::playing, &context, [this](bool v) {
            playing.append(v);
            ++count;
        });
        QObject::connect(&player, &PlaybackEngine::completed, &context, [this](bool v) {
            completed.append(v);
            ++count;
        });
        QObject::connect(&player, &PlaybackEngine::position, &context, [this](MediaTime v) {
            position = v;
            ++count;
        });
        QObject::connect(&player, &PlaybackEngine::duration, &context, [this](MediaTime v) {
            duration = v;
            ++count;
        });
        // The value is not kept, but the signal still counts, so noSignalAfterDispose notices a
        // late one.
        QObject::connect(&player, &PlaybackEngine::buffering, &context, [this](bool) { ++count; });
        QObject::connect(&player, &PlaybackEngine::tracks, &context, [this](const TrackLists &v) {
            tracks.append(v);
            ++count;
        });
        QObject::connect(&player, &PlaybackEngine::track, &context, [this](const TrackSelection &v) {
            selection = v;
            ++count;
        });
        QObject::connect(&player, &PlaybackEngine::error, &context, [this](const QString &v) {
            errors.append(v);
            ++count;
        });
    }

    QObject context;
    QList<bool> playing;
    QList<bool> completed;
    // -1 stands for "nothing reported yet", which tells silence from a reported zero.
    MediaTime position{-1};
    MediaTime duration{-1};
    QList<TrackLists> tracks;
    TrackSelection selection;
    QStringList errors;
    // One total over all the signals connected above; the dispose tests compare it instead of
    // checking each kind.
    int count = 0;
};

}  // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the remaining tests, so a missing library shows up once
    // and not as a row of timeouts.
    void initTestCase() { QVERIFY2(engineFunctions(), "libmpv could not be loaded"); }

    void openReportsResetThenDurationAndTracks()
    {
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        player.open(m_server.url(QStringLiteral("red.mkv")));

        // Neither the initial -1 nor a zero passes, only a real length.
        QTRY_VERIFY_WITH_TIMEOUT(log.duration > 0us, 10000);
        QCOMPARE(qRound(seconds(log.duration)), 4);
        // Two lists are needed because the first is the empty reset. Four audio entries are the
        // fixed "auto" and "no" plus the file's two tracks.
        QTRY_VERIFY_WITH_TIMEOUT(log.tracks.size() >= 2 && log.tracks.last().audio.size() == 4, 10000);
        QCOMPARE(log.tracks.first(), TrackLists());  // the reset notice comes first

        const TrackLists &lists = log.tracks.last();
        const QStringList fixed{QStringLiteral("auto"), QStringLiteral("no")};
        const auto ids = [](const QList<TrackInfo> &list) {
            QStringList out;
            for (const TrackInfo &t : list)
                out.append(t.id);
            return out;
        };
        QCOMPARE(ids(lists.video), fixed + QStringList{QStringLiteral("1")});
        QCOMPARE(ids(lists.audio), fixed + QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(ids(lists.subtitle), fixed + QStringList{QStringLiteral("1")});
        // Index 2 is the first real track, after the two fixed entries.
        QCOMPARE(lists.audio[2].language, std::optional<QString>(QStringLiteral("eng")));
        QCOMPARE(lists.audio[2].title, std::optional<QString>(QStringLiteral("Main")));
        QCOMPARE(lists.audio[3].language, std::optional<QString>(QStringLiteral("deu")));
        QCOMPARE(lists.subtitle[2].language, std::optional<QString>(QStringLiteral("eng")));
        // Playing may be told after the tracks.
        QTRY_VERIFY_WITH_TIMEOUT(log.playing.contains(true), 10000);
        QVERIFY(log.errors.isEmpty());
    }

    void trackChoiceIsReportedAndResetByOpen()
    {
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        player.open(m_server.url(QStringLiteral("red.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(log.tracks.size() >= 2 && log.tracks.last().audio.size() == 4, 10000);

        const TrackInfo german = log.tracks.last().audio[3];
        player.setAudioTrack(german);
        player.setSubtitleTrack(TrackInfo::off());
        // Compared without waiting, so the setters must report the choice before they return.
        QCOMPARE(log.selection.audio, german);
        QCOMPARE(log.selection.subtitle, TrackInfo::off());

        player.open(m_server.url(QStringLiteral("red.mkv")));
        // The choice must be back to the default by the time open returns, so it does not carry
        // over to the next media.
        QCOMPARE(log.selection, TrackSelection());
    }

    void aSecondOpenPlaysAgain_data()
    {
        QTest::addColumn<bool>("pausedBefore");
        QTest::newRow("playing") << false;
        QTest::newRow("paused by the viewer") << true;
    }
    void aSecondOpenPlaysAgain()
    {
        QFETCH(bool, pausedBefore);
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        player.open(m_server.url(QStringLiteral("red.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && log.position > 0us, 10000);
        if (pausedBefore) {
            player.playOrPause();
            QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
        }

        // The engine was unpaused already, so it sends no pause notice.
        player.open(m_server.url(QStringLiteral("red.mkv")));
        // open has to drop the playing state at once. Otherwise the wait below could pass on the
        // state left by the first playback.
        QVERIFY(!player.isPlaying());
        // In the paused row this also shows that open lifts the viewer's pause.
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && log.duration > 0us && log.position > 0us, 10000);
        QCOMPARE(log.playing.last(), true);
    }

    void stopEndsTheMediaAndReportsTheReset()
    {
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        player.open(m_server.url(QStringLiteral("red.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying() && log.position > 0us, 10000);
        player.stop();
        // The stopped state and the zeros are expected as soon as stop returns, with no wait.
        QVERIFY(!player.isPlaying());
        QCOMPARE(log.position, 0us);
        QCOMPARE(log.duration, 0us);
        QCOMPARE(log.playing.last(), false);
    }

    void endOfMediaSetsCompleted()
    {
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        // At rate 4 the file of about four seconds ends after roughly one, well inside the limit.
        player.setRate(4);
        player.open(m_server.url(QStringLiteral("red.mkv")));

        // The list is tested for being empty first, since last() needs an element.
        QTRY_VERIFY_WITH_TIMEOUT(!log.completed.isEmpty() && log.completed.last(), 15000);
        QCOMPARE(log.playing.last(), false);
        // The final position may arrive after the completed notice, so it gets two more seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(seconds(log.position) > 3.5, qPrintable(QString::number(seconds(log.position))),
                                  2000);
    }

    void seekLandsNearItsTargetWithinTheMedia_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("expected");  // negative: the duration the engine reports
        QTest::newRow("inside") << 2.5 << 2.5;
        QTest::newRow("before the start") << -1.0 << 0.0;
        QTest::newRow("beyond the end") << 60.0 << -1.0;
    }

    void seekLandsNearItsTargetWithinTheMedia()
    {
        // Without a picture the engine's clock is the sound's: a paused
        // engine reports the sound sent less what its output still holds,
        // which on a loaded machine is up to its whole buffer of 0.2 s.
        constexpr double within = 0.25;
        QFETCH(double, target);
        QFETCH(double, expected);
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        player.open(m_server.url(QStringLiteral("red.mkv")));
        // The duration is needed too, because the "beyond the end" row takes its expected value
        // from it.
        QTRY_VERIFY_WITH_TIMEOUT(log.duration > 0us && log.position > 0us, 10000);
        player.playOrPause();
        QTRY_COMPARE_WITH_TIMEOUT(log.playing.last(), false, 5000);
        // Moves to 1.5 s first, away from each row's goal (0, 2.5 and about 4). Without this step
        // the "before the start" row could pass just because playback had barely begun.
        player.seek(1500ms);
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(seconds(log.position) - 1.5) < within,
                                  qPrintable(QString::number(seconds(log.position))), 5000);

        // Seconds become microseconds: 2.5 gives 2500000, and -1 stays negative, so the player has
        // to clamp it to the start.
        player.seek(MediaTime(qint64(target * 1e6)));
        // The end is the engine's: its last sound outlasts the last picture.
        if (expected < 0)
            expected = seconds(log.duration);
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(seconds(log.position) - expected) < within,
                                  qPrintable(QString::number(seconds(log.position))), 5000);
    }

    void failuresGiveMaskedErrors_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("refused port") << test::refusedUrl().replace(QStringLiteral("/red.mkv"),
                                                                    QStringLiteral("/movie/alice/s3cret/1.mkv"));
        QTest::newRow("404") << m_server.url(QStringLiteral("movie/alice/s3cret/1.mkv"));
        QTest::newRow("garbage") << m_server.url(QStringLiteral("garbage.mp4"));
        QTest::newRow("credentials in address") << QStringLiteral("http://alice:s3cret@") + test::refusedUrl().mid(7);
    }

    void failuresGiveMaskedErrors()
    {
        QFETCH(QString, address);
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        player.open(address);
        QTRY_VERIFY_WITH_TIMEOUT(!log.errors.isEmpty(), 15000);
        // as_const keeps the loop from detaching the shared list.
        for (const QString &text : std::as_const(log.errors)) {
            QVERIFY2(!text.contains(QStringLiteral("s3cret")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("alice")), qPrintable(text));
        }
        // A failed open must not look like media that played to its end.
        QCOMPARE(log.completed.contains(true), false);
    }

    void noSignalAfterDispose()
    {
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        player.open(m_server.url(QStringLiteral("red.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(log.position > 0us, 10000);

        player.dispose();
        // Taken after dispose, so notices sent during dispose itself are allowed and only later
        // ones fail the test.
        const int before = log.count;
        // Calls on a disposed player must return finished futures, or a caller waiting on them
        // would hang.
        QVERIFY(player.playOrPause().isFinished());
        QVERIFY(player.open(m_server.url(QStringLiteral("red.mkv"))).isFinished());
        // Keeps the event loop running so that notices still queued would be delivered and
        // counted.
        QTest::qWait(1500);
        QCOMPARE(log.count, before);
    }

    void disposeBeforeTheEngineIsReady()
    {
        MediaPlayer player{PlayerOptions()};
        PlayerLog log(player);
        QFuture<void> opened = player.open(m_server.url(QStringLiteral("red.mkv")));
        // No event loop runs between open and dispose, so the open is still under way here.
        player.dispose();
        QVERIFY(opened.isFinished());
        QTest::qWait(500);
        // Not even the reset notice may come out in this case.
        QCOMPARE(log.count, 0);
    }

private:
    // Shared by all tests and by the data functions that build addresses from it.
    test::MediaServer m_server;
};

}  // namespace tovik

QTEST_GUILESS_MAIN(tovik::MediaPlayerTest)
#include "tst_media_player.moc"
