/*
 * Checks when the player's controls show and hide, on fake timers so that no real time passes.
 * advance() runs the callbacks that fall due before it returns, so the next line can test the
 * outcome. The clock runs on within a test, and the checks count spans from the last action, not
 * absolute times.
 */
#include "fake_timers.h"
#include "playback/controls_visibility.h"

#include <QtTest>

namespace tovik {

class ControlsVisibilityTest : public QObject {
    Q_OBJECT

    test::FakeClock m_clock;
    test::FakeTimers m_timers{m_clock};

private slots:
    void controlsHideAfterThreeSecondsUnlessAMenuIsOpen()
    {
        ControlsVisibility controls(m_timers);
        QVERIFY(controls.isVisible());
        m_timers.advance(10000);
        QVERIFY(controls.isVisible());  // no timer before the pointer moves
        controls.showAndArmHide();
        // 2999 and then 1 pin the limit to exactly 3000 ms.
        m_timers.advance(2999);
        QVERIFY(controls.isVisible());
        m_timers.advance(1);
        QVERIFY(!controls.isVisible());

        controls.showAndArmHide();
        controls.setMenuOpen(true);
        m_timers.advance(60000);
        QVERIFY(controls.isVisible());
        // The pointer leaving must not hide the controls under an open menu.
        controls.pointerLeft();
        QVERIFY(controls.isVisible());
        // Closing the menu has to arm the hide by itself; no showAndArmHide() follows.
        controls.setMenuOpen(false);
        m_timers.advance(3000);
        QVERIFY(!controls.isVisible());

        controls.setPointerOnBar(true);
        controls.showAndArmHide();
        m_timers.advance(60000);
        QVERIFY(controls.isVisible());
        controls.setPointerOnBar(false);
        m_timers.advance(3000);
        QVERIFY(!controls.isVisible());
    }

    void onlyANewPointerPositionRearmsTheHide()
    {
        ControlsVisibility controls(m_timers);
        QSignalSpy changes(&controls, &ControlsVisibility::visibleChanged);
        controls.pointerMovedTo({100, 100});
        m_timers.advance(2000);
        controls.pointerMovedTo({100, 100});  // hover re-delivered with a new frame
        m_timers.advance(1000);
        // 2000 + 1000 ms after the first move. Had the repeated position armed the timer again,
        // the hide would come only at 5000.
        QVERIFY(!controls.isVisible());
        // The one change is the hide: the controls were visible from the start, so the first move
        // changed nothing.
        QCOMPARE(changes.size(), 1);
        controls.pointerMovedTo({100, 100});
        QVERIFY(!controls.isVisible());
        controls.pointerMovedTo({101, 100});
        QVERIFY(controls.isVisible());

        // After leaving, coming back at the same place is a movement.
        controls.pointerLeft();
        controls.pointerMovedTo({101, 100});
        QVERIFY(controls.isVisible());
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ControlsVisibilityTest)
#include "tst_controls_visibility.moc"
