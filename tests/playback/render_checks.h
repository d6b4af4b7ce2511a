/*
 * Opens fixture videos in a real player and judges the result by the pixels of the grabbed window.
 * PaneWindow joins player, pane and surface; RenderChecks gets the render path as a flag, so the
 * same checks serve both. Decoding and drawing go on in the background, so a check first polls for
 * an expected picture and then tests further points of it directly.
 */
#pragma once

#include "media_fixtures.h"

#include "playback/media_player.h"
#include "playback/video_pane.h"
#include "playback/video_surface.h"

#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace tovik::test {

inline bool isRed(const QColor &c)
{
    // The limits leave room for the colour shift of lossy video: 230, 40, 30 still counts as red.
    return c.red() > 200 && c.green() < 70 && c.blue() < 70;
}
inline bool isBlue(const QColor &c)
{
    return c.blue() > 200 && c.red() < 70 && c.green() < 70;
}
inline bool isBlack(const QColor &c)
{
    return c.red() < 40 && c.green() < 40 && c.blue() < 40;
}

// A window showing one player's pane, as a player screen does.
class PaneWindow {
public:
    PaneWindow(bool hardwareAcceleration, const QSize &size) : m_player(PlayerOptions())
    {
        m_window.resize(size);
        m_pane = new VideoPane(m_window.contentItem());
        // Sized by hand, because nothing ties the pane to the window's size.
        m_pane->setSize(size);
        m_surface = new VideoSurface(&m_player, hardwareAcceleration, m_pane);
        m_pane->setSurface(m_surface);
        m_window.show();
    }

    MediaPlayer &player() { return m_player; }
    VideoPane &pane() { return *m_pane; }
    VideoSurface &surface() { return *m_surface; }
    // Grabs the window anew on each call, so a polled check sees later frames. The coordinates are
    // pixels of the grabbed image, which match window units at a display scale of 1.
    QColor pixel(int x, int y) { return m_window.grabWindow().pixelColor(x, y); }

private:
    // Declared before the window, so it is destroyed after the window and the items in it that use
    // the player.
    MediaPlayer m_player;
    QQuickWindow m_window;
    VideoPane *m_pane;
    VideoSurface *m_surface;
};

// The checks both render paths pass; each test file runs them on its path.
class RenderChecks : public QObject {
    Q_OBJECT

public:
    explicit RenderChecks(bool hardwareAcceleration) : m_hardwareAcceleration(hardwareAcceleration) {}

private slots:
    void redFixtureShowsRedPixels()
    {
        PaneWindow scene(m_hardwareAcceleration, QSize(160, 90));
        scene.player().open(mediaPath(QStringLiteral("red.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(80, 45)), 10000);
        // The view is 16:9 like the picture, so red has to reach the corner as well.
        QVERIFY(isRed(scene.pixel(5, 5)));
        // Red alone would also pass if the surface had used the other render path.
        QCOMPARE(scene.surface().rendersWithOpenGL(), m_hardwareAcceleration);
    }

    void pictureIsUpright()
    {
        PaneWindow scene(m_hardwareAcceleration, QSize(160, 90));
        scene.player().open(mediaPath(QStringLiteral("top_red_bottom_blue.mkv")));
        // Waits for either colour, so an upside-down picture fails at the next check with its
        // colour named instead of running into the timeout.
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(80, 10)) || isBlue(scene.pixel(80, 10)), 10000);
        QVERIFY2(isRed(scene.pixel(80, 10)), qPrintable(scene.pixel(80, 10).name()));
        QVERIFY2(isBlue(scene.pixel(80, 80)), qPrintable(scene.pixel(80, 80).name()));
    }

    void fitDecidesTheBands_data()
    {
        QTest::addColumn<QString>("fit");
        QTest::addColumn<bool>("bands");
        QTest::newRow("contain") << "contain" << true;
        QTest::newRow("cover") << "cover" << false;
        QTest::newRow("fill") << "fill" << false;
    }

    void fitDecidesTheBands()
    {
        QFETCH(QString, fit);
        QFETCH(bool, bands);
        // A square view for a 16:9 picture: contain leaves bands above and below.
        PaneWindow scene(m_hardwareAcceleration, QSize(200, 200));
        scene.pane().setFit(fit);
        scene.player().open(mediaPath(QStringLiteral("red.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(100, 100)), 10000);
        if (bands) {
            // The picture is 200 wide and 112.5 high, which leaves 43.75 above and below; y = 10
            // and y = 190 lie within those bands.
            QVERIFY(isBlack(scene.pixel(100, 10)));
            QVERIFY(isBlack(scene.pixel(100, 190)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(100, 10)), 5000);
            QVERIFY(isRed(scene.pixel(100, 190)));
        }
    }

    void fitChangesWhilePlaying()
    {
        PaneWindow scene(m_hardwareAcceleration, QSize(200, 200));
        scene.player().open(mediaPath(QStringLiteral("red.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(100, 100)), 10000);
        // No fit has been set yet, so this also checks that a pane starts with bands.
        QVERIFY(isBlack(scene.pixel(100, 10)));
        // The media is not opened again: the change has to reach a picture already on screen.
        scene.pane().setFit(QStringLiteral("cover"));
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(100, 10)), 5000);
    }

    void subtitleTextShowsOnTheBand()
    {
        PaneWindow scene(m_hardwareAcceleration, QSize(320, 180));
        // Connected before open(), so the first track list is not missed. The size check guards
        // index 2, the third entry of the list.
        connect(&scene.player(), &PlaybackEngine::tracks, this, [&scene](const TrackLists &lists) {
            if (lists.subtitle.size() > 2)
                scene.player().setSubtitleTrack(lists.subtitle[2]);
        });
        scene.player().open(mediaPath(QStringLiteral("red.mkv")));
        QTRY_COMPARE_WITH_TIMEOUT(scene.pane().subtitleText(), QStringLiteral("Hello there"), 10000);
        // The band darkens the red picture near the bottom edge, centred.
        QTRY_VERIFY_WITH_TIMEOUT(scene.pixel(160, 180 - 24 - 5).red() < 150, 5000);
        // The top stays red, so the darkening is the subtitle's band and not a dimmed picture.
        QVERIFY(isRed(scene.pixel(160, 20)));
    }

    void aStreamThatWillNotOpenShowsBlack()
    {
        PaneWindow scene(m_hardwareAcceleration, QSize(160, 90));
        scene.player().open(mediaPath(QStringLiteral("red.mkv")));
        // Red has to show first; otherwise the black below could be a window that never drew a
        // picture.
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(80, 45)), 10000);
        scene.player().open(refusedUrl());
        QTRY_VERIFY_WITH_TIMEOUT(isBlack(scene.pixel(80, 45)), 10000);
    }

    void theDisplayStaysAwakeAfterASecondOpen()
    {
        PaneWindow scene(m_hardwareAcceleration, QSize(160, 90));
        scene.player().open(mediaPath(QStringLiteral("top_red_bottom_blue.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(80, 10)), 10000);
        QVERIFY(scene.pane().keepsDisplayAwake());

        // A channel or episode switch: the same engine opens the next media.
        scene.player().open(mediaPath(QStringLiteral("red.mkv")));
        // This point is blue in the first file and red in the second, so red here proves the
        // second one is showing.
        QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.pixel(80, 80)), 10000);
        // Polled, because the playing state need not change together with the picture.
        QTRY_VERIFY_WITH_TIMEOUT(scene.player().isPlaying() && scene.pane().keepsDisplayAwake(), 10000);
        scene.player().playOrPause();
        QTRY_VERIFY_WITH_TIMEOUT(!scene.pane().keepsDisplayAwake(), 10000);
    }

private:
    bool m_hardwareAcceleration;
};

}  // namespace tovik::test
