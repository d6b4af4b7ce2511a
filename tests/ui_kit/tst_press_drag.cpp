/*
 * Checks how a press is told from a drag: press() sets the starting point, move() answers whether
 * the pointer has gone far enough, and release() answers whether it was a drag and ends it. The
 * limit is read from the platform's style hints, so no row depends on a fixed number of pixels.
 */
#include "ui_kit/press_drag.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

using namespace tovik;

class TestPressDrag : public QObject {
    Q_OBJECT

private slots:
    void aDragStartsAtTheDragDistance_data()
    {
        const double distance = QGuiApplication::styleHints()->startDragDistance();
        QTest::addColumn<double>("moveX");
        QTest::addColumn<double>("moveY");
        QTest::addColumn<bool>("drag");
        QTest::newRow("short of it") << distance - 1 << 0.0 << false;
        QTest::newRow("at it") << distance << 0.0 << true;
        QTest::newRow("at it, leftwards") << -distance << 0.0 << true;
        QTest::newRow("at it, downwards") << 0.0 << distance << true;
        // The limit applies to the straight line, not to each axis: 0.7 on both axes makes about
        // 0.99 of the distance, 0.75 makes about 1.06.
        QTest::newRow("diagonally short of it") << 0.7 * distance << -0.7 * distance << false;
        QTest::newRow("diagonally beyond it, short on each axis") << 0.75 * distance << -0.75 * distance << true;
    }
    void aDragStartsAtTheDragDistance()
    {
        QFETCH(double, moveX);
        QFETCH(double, moveY);
        QFETCH(bool, drag);
        PressDrag press;
        QSignalSpy changes(&press, &PressDrag::draggingChanged);
        press.press(100, 50);
        QCOMPARE(press.move(100 + moveX, 50 + moveY), drag);
        QCOMPARE(press.dragging(), drag);
        QCOMPARE(changes.count(), drag ? 1 : 0);
        QCOMPARE(press.release(), drag);
        QVERIFY(!press.dragging());
        // A drag signals its start and its end; a plain click signals nothing.
        QCOMPARE(changes.count(), drag ? 2 : 0);
    }

    void aDragLastsUntilReleaseOrCancel()
    {
        const double distance = QGuiApplication::styleHints()->startDragDistance();
        PressDrag press;
        press.press(10);
        QVERIFY(press.move(10 + distance));
        QVERIFY(press.move(10));  // back over the start: still a drag
        press.cancel();
        QVERIFY(!press.dragging());
        // A cancelled drag must not count as one when the button comes up later.
        QVERIFY(!press.release());
    }

    void movesWithoutAPressAreNoDrag()
    {
        PressDrag press;
        QVERIFY(!press.move(500));
        press.press(0);
        press.release();
        // Release forgets the starting point, so a far pointer without a button held starts
        // nothing.
        QVERIFY(!press.move(500));
        QVERIFY(!press.dragging());
    }
};

QTEST_MAIN(TestPressDrag)
#include "tst_press_drag.moc"
