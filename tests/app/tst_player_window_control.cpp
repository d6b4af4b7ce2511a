/*
 * Checks that the player's window control switches full screen, mini player and always-on-top
 * through WindowModes and announces changes with modesChanged. Calls run from the control through
 * the modes to a fake backend, and the tests compare the state at these levels. Switches made on
 * the modes directly must come back up through the same signal.
 */
#include "app/player_services.h"
#include "app/window_modes.h"
#include "fake_window_backend.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;

class PlayerWindowControlTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeWindowBackend> m_window;
    // Works on the backend by raw pointer while m_window keeps ownership. Members are destroyed
    // from the last to the first, so the control goes before the modes and the modes before the
    // backend.
    std::unique_ptr<WindowModes> m_modes;
    std::unique_ptr<WindowModesPlayerControl> m_control;

private slots:
    // Qt Test runs this before each test function, so modes and the fake's counters start fresh.
    void init()
    {
        m_window = std::make_unique<test::FakeWindowBackend>();
        m_modes = std::make_unique<WindowModes>();
        m_modes->setBackend(m_window.get());
        m_control = std::make_unique<WindowModesPlayerControl>(*m_modes);
    }

    void fullScreenGoesThroughTheWindowModes()
    {
        QSignalSpy changes(m_control.get(), &PlayerWindowControl::modesChanged);
        test::await(m_control->applyFullScreen(true));
        QVERIFY(m_modes->fullScreenMode().value());
        QVERIFY(m_window->fullScreen);
        QVERIFY(m_control->isFullScreen());
        QCOMPARE(changes.count(), 1);

        test::await(m_control->applyFullScreen(false));
        QVERIFY(!m_modes->fullScreenMode().value());
        QVERIFY(!m_control->isFullScreen());
        QCOMPARE(changes.count(), 2);
    }

    void aRefusedFullScreenIsHeardTwice()
    {
        // On, then back off when the window manager refuses: the screen follows both.
        m_window->refuseFullScreen = true;
        QSignalSpy changes(m_control.get(), &PlayerWindowControl::modesChanged);
        test::await(m_control->applyFullScreen(true));
        // The future finishes on a refusal too, so the end state can be read straight after the
        // wait.
        QVERIFY(!m_control->isFullScreen());
        QCOMPARE(changes.count(), 2);
    }

    void miniPlayerGoesThroughTheWindowModes()
    {
        QSignalSpy changes(m_control.get(), &PlayerWindowControl::modesChanged);
        test::await(m_control->applyMiniPlayer(true));
        QVERIFY(m_modes->miniPlayerMode().value());
        QVERIFY(m_control->isMiniPlayer());
        QCOMPARE(m_window->window.size(), kMiniPlayerSize);
        QCOMPARE(changes.count(), 1);

        m_control->startWindowDrag();
        QCOMPARE(m_window->moves, 1);
    }

    void alwaysOnTopGoesThroughTheWindowModes()
    {
        QSignalSpy changes(m_control.get(), &PlayerWindowControl::modesChanged);
        // Nothing to await here: this switch takes effect before the call returns.
        m_control->applyAlwaysOnTop(true);
        QVERIFY(m_modes->alwaysOnTopMode().value());
        QVERIFY(m_window->onTop);
        QVERIFY(m_control->isAlwaysOnTop());
        QCOMPARE(changes.count(), 1);
    }

    void modesSwitchedElsewhereAreHeardToo()
    {
        // The title bar switches the same modes; the player must follow them.
        QSignalSpy changes(m_control.get(), &PlayerWindowControl::modesChanged);
        test::await(m_modes->applyFullScreen(true));
        m_modes->applyAlwaysOnTop(true);
        QVERIFY(m_control->isFullScreen());
        QVERIFY(m_control->isAlwaysOnTop());
        QCOMPARE(changes.count(), 2);
    }
};

// No GUI application is needed, as the fake backend stands in for a real window.
QTEST_GUILESS_MAIN(PlayerWindowControlTest)
#include "tst_player_window_control.moc"
