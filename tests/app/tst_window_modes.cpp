#include "app/window_modes.h"
#include "app/window_setup.h"
#include "fake_window_backend.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;
using Edge = WindowModes::Edge;

class WindowModesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeWindowBackend> m_window;
    std::unique_ptr<WindowModes> m_modes;

private slots:
    void init()
    {
        m_window = std::make_unique<test::FakeWindowBackend>();
        m_modes = std::make_unique<WindowModes>();
        m_modes->setBackend(m_window.get());
    }

    void miniPlayerShrinksToACentredWindowAndComesBackAtItsSize()
    {
        m_window->window = QRect(0, 60, 1400, 900);  // at the left of the screen
        test::await(m_modes->applyMiniPlayer(true));
        QVERIFY(m_modes->isMiniPlayer());
        QVERIFY(m_modes->titleBarHidden());
        QCOMPARE(m_window->minimumSize, kMiniPlayerMinimumSize);
        QCOMPARE(m_window->window, QRect(720, 376, 480, 288));

        test::await(m_modes->applyMiniPlayer(false));
        QVERIFY(!m_modes->isMiniPlayer());
        QCOMPARE(m_window->minimumSize, kMinimumWindowSize);
        // Centred again, not put back at the left.
        QCOMPARE(m_window->window, QRect(260, 70, 1400, 900));
    }

    void miniPlayerOffWithoutEverBeingOnDoesNothing()
    {
        QSignalSpy modeChanges(m_modes.get(), &WindowModes::windowModeChanged);
        test::await(m_modes->applyMiniPlayer(false));
        QCOMPARE(m_window->window, QRect(0, 0, 1280, 720));
        QCOMPARE(modeChanges.count(), 0);
    }

    void aFailedMiniPlayerSwitchRestoresTheNotifier()
    {
        m_window->failResize = true;
        test::await(m_modes->applyMiniPlayer(true));
        QVERIFY(!m_modes->isMiniPlayer());
        QVERIFY(!m_modes->titleBarHidden());
    }

    void miniPlayerFromFullScreenLeavesFullScreenFirst()
    {
        m_window->window = QRect(100, 100, 1400, 900);
        test::await(m_modes->applyFullScreen(true));
        QVERIFY(m_window->fullScreen);
        // The full-screen window covers the display; the bounds remembered are
        // those after leaving full screen.
        m_window->window = QRect(0, 0, 1920, 1080);
        m_window->holdAnswers = true;
        const QFuture<void> done = m_modes->applyMiniPlayer(true);
        QVERIFY(!m_window->fullScreen);
        QVERIFY(!m_modes->isFullScreen());
        m_window->window = QRect(100, 100, 1400, 900);
        m_window->answer();
        test::await(done);
        QVERIFY(m_modes->isMiniPlayer());
        QCOMPARE(m_window->window.size(), kMiniPlayerSize);
        QCOMPARE(m_modes->rememberedBounds(), QRect(100, 100, 1400, 900));
    }

    void fullScreenHidesTheTitleBarAtOnceAndShowsItAgainWhenLeft()
    {
        QSignalSpy modeChanges(m_modes.get(), &WindowModes::windowModeChanged);
        m_window->holdAnswers = true;
        const QFuture<void> on = m_modes->applyFullScreen(true);
        // The views follow before the window manager has answered.
        QVERIFY(m_modes->isFullScreen());
        QVERIFY(m_modes->titleBarHidden());
        m_window->answer();
        test::await(on);
        QVERIFY(m_modes->isFullScreen());

        m_window->holdAnswers = false;
        test::await(m_modes->applyFullScreen(false));
        QVERIFY(!m_modes->isFullScreen());
        QVERIFY(!m_modes->titleBarHidden());
        QCOMPARE(modeChanges.count(), 2);
    }

    void aRefusedFullScreenReturnsToTheWindowsRealState()
    {
        m_window->refuseFullScreen = true;
        test::await(m_modes->applyFullScreen(true));
        QVERIFY(!m_modes->isFullScreen());
        QVERIFY(!m_modes->titleBarHidden());
    }

    void alwaysOnTopFollowsTheWindowAndRestoresOnFailure()
    {
        m_modes->applyAlwaysOnTop(true);
        QVERIFY(m_modes->isAlwaysOnTop());
        QVERIFY(m_window->onTop);
        m_window->failAlwaysOnTop = true;
        m_modes->applyAlwaysOnTop(false);
        QVERIFY(m_modes->isAlwaysOnTop());
    }

    void dragAndResizeAreIgnoredInFullScreen()
    {
        m_modes->startWindowDrag();
        m_modes->startWindowResize(Edge::Left);
        QCOMPARE(m_window->moves, 1);
        QCOMPARE(m_window->resizes.size(), 1);

        test::await(m_modes->applyFullScreen(true));
        m_modes->startWindowDrag();
        m_modes->startWindowResize(Edge::Left);
        QCOMPARE(m_window->moves, 1);
        QCOMPARE(m_window->resizes.size(), 1);
    }

    void toggleMaximizeRestoresAMaximisedWindow()
    {
        m_modes->toggleMaximize();
        QVERIFY(m_window->maximized);
        m_modes->toggleMaximize();
        QVERIFY(!m_window->maximized);
    }

    void everyGripMovesItsSides_data()
    {
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<Qt::Edges>("sides");
        QTest::newRow("top") << Edge::Top << Qt::Edges(Qt::TopEdge);
        QTest::newRow("bottom") << Edge::Bottom << Qt::Edges(Qt::BottomEdge);
        QTest::newRow("left") << Edge::Left << Qt::Edges(Qt::LeftEdge);
        QTest::newRow("right") << Edge::Right << Qt::Edges(Qt::RightEdge);
        QTest::newRow("topLeft") << Edge::TopLeft << (Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("topRight") << Edge::TopRight << (Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("bottomLeft") << Edge::BottomLeft << (Qt::BottomEdge | Qt::LeftEdge);
        QTest::newRow("bottomRight") << Edge::BottomRight << (Qt::BottomEdge | Qt::RightEdge);
    }

    void everyGripMovesItsSides()
    {
        QFETCH(Edge, edge);
        QFETCH(Qt::Edges, sides);
        m_modes->startWindowResize(edge);
        QCOMPARE(m_window->resizes, QList<Qt::Edges>{sides});
    }

    void withoutAWindowNothingTurnsOn()
    {
        WindowModes modes;
        test::await(modes.applyFullScreen(true));
        test::await(modes.applyMiniPlayer(true));
        modes.applyAlwaysOnTop(true);
        QVERIFY(!modes.isFullScreen());
        QVERIFY(!modes.isMiniPlayer());
        QVERIFY(!modes.isAlwaysOnTop());
    }
};

QTEST_GUILESS_MAIN(WindowModesTest)
#include "tst_window_modes.moc"
