/*
 * Pins the dock's scale to width / 1265, held between 0.72 and 1.15.
 */
#include "screens/home_layout.h"

#include <QtTest>

using namespace tovik;

class BottomDockLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void scaleStaysWithinItsBounds_data();
    void scaleStaysWithinItsBounds();
};

void BottomDockLayoutTest::scaleStaysWithinItsBounds_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");

    QTest::newRow("900, raised to the lower bound") << 900.0 << 0.72;
    QTest::newRow("400") << 400.0 << 0.72;
    QTest::newRow("1265") << 1265.0 << 1.0;
    QTest::newRow("1400") << 1400.0 << 1400.0 / 1265;
    // 1600 / 1265 is about 1.265, above the upper bound, so 1.15 applies.
    QTest::newRow("1600, capped") << 1600.0 << 1.15;
    QTest::newRow("3840") << 3840.0 << 1.15;
}

void BottomDockLayoutTest::scaleStaysWithinItsBounds()
{
    QFETCH(double, width);
    QFETCH(double, scale);
    QCOMPARE(dockScale(width), scale);
    // 900 / 1265 is about 0.711, so 0.72 applies, and lengths of 660 and 126 come out as 475.2 and
    // 90.72.
    if (width == 900) {
        QCOMPARE(660 * dockScale(width), 475.2);
        QCOMPARE(126 * dockScale(width), 90.72);
    }
}

QTEST_GUILESS_MAIN(BottomDockLayoutTest)
#include "tst_bottom_dock_layout.moc"
