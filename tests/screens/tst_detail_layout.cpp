/*
 * Checks where centredRows puts boxes of given widths: the data function lists widths, the room
 * across and the expected top-left corners, and the test compares them at a fixed height and gap.
 */
#include "screens/detail_layout.h"

#include <QtTest>

using namespace tovik;

using Places = QList<QPointF>;

class DetailLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAreCentredAndWrap_data();
    void rowsAreCentredAndWrap();
};

void DetailLayoutTest::rowsAreCentredAndWrap_data()
{
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<double>("available");
    QTest::addColumn<Places>("places");

    // Rows 51 high, 15 apart across and down.
    QTest::newRow("none") << QList<double>{} << 600.0 << Places{};
    QTest::newRow("one, in the middle") << QList<double>{120} << 600.0 << Places{{240, 0}};
    // The pair takes 120 + 15 + 130 = 265, which leaves (600 - 265) / 2 = 167.5 on both sides.
    QTest::newRow("two in one row") << QList<double>{120, 130} << 600.0 << Places{{167.5, 0}, {302.5, 0}};
    QTest::newRow("three filling the row exactly")
        << QList<double>{100, 100, 100} << 330.0 << Places{{0, 0}, {115, 0}, {230, 0}};
    QTest::newRow("the fourth wraps, centred on its own")
        << QList<double>{100, 100, 100, 100} << 330.0 << Places{{0, 0}, {115, 0}, {230, 0}, {115, 66}};
    // Three boxes need 330, so two fit: 215 wide, starting at (329 - 215) / 2 = 57.
    QTest::newRow("one pixel short: two rows of two")
        << QList<double>{100, 100, 100, 100} << 329.0 << Places{{57, 0}, {172, 0}, {57, 66}, {172, 66}};
    // Centring 400 in 300 would give x = -50; the start is held at 0 instead.
    QTest::newRow("wider than the row: a row of its own at the start")
        << QList<double>{80, 400, 80} << 300.0 << Places{{110, 0}, {0, 66}, {110, 132}};
    QTest::newRow("no width yet: one a row") << QList<double>{50, 50} << 0.0 << Places{{0, 0}, {0, 66}};
}

void DetailLayoutTest::rowsAreCentredAndWrap()
{
    QFETCH(QList<double>, widths);
    QFETCH(double, available);
    QFETCH(Places, places);
    QCOMPARE(centredRows(widths, 51, available, 15), places);
}

QTEST_GUILESS_MAIN(DetailLayoutTest)
#include "tst_detail_layout.moc"
