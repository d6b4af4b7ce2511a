/*
 * Checks the arithmetic of the home page without a window: how its rows share the height, how fast
 * rails drift, how far the canvas shrinks and how wide posters are.
 */
#include "screens/home_layout.h"

#include <QtTest>

using namespace tovik;

class HomeLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void rowsShareTheBody_data();
    void rowsShareTheBody();
    void railsDriftApart();
    void canvasShrinksButNeverGrows();
    void posterWidthBySize();
};

void HomeLayoutTest::rowsShareTheBody_data()
{
    QTest::addColumn<double>("body");
    QTest::addColumn<bool>("sports");
    QTest::addColumn<int>("posterRows");
    QTest::addColumn<QString>("posterSize");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("sportsHeight");
    QTest::addColumn<double>("railHeight");

    // (500 - 14 - 148) / 2 - 32 = 137 < 258: the strip shrinks and the rails share what is left.
    QTest::newRow("500, sport and two rails") << 500.0 << true << 2 << "medium" << 0.75 << 119.0 << 151.5;
    QTest::newRow("only sport") << 500.0 << true << 0 << "medium" << 1.0 << 148.0 << 0.0;
    // The room would allow (1000 - 14 - 148) / 2 - 32 = 387, but a rail stops at its poster height
    // of 258.
    QTest::newRow("tall, rails at poster height") << 1000.0 << true << 2 << "medium" << 1.0 << 148.0 << 258.0;
    QTest::newRow("exactly fits") << (2 * (258.0 + 32) + 14 + 148) << true << 2 << "medium" << 1.0 << 148.0 << 258.0;
    // Two rows have one gap of 7 between them, and each rail gives 32 to its heading: 164.5 is
    // left. The scale drops to 0.75 even with no sports row to shrink.
    QTest::newRow("two rails, no sport") << 400.0 << false << 2 << "medium" << 0.75 << 0.0 << (400.0 - 7) / 2 - 32;
    QTest::newRow("large posters") << 800.0 << false << 1 << "large" << 1.0 << 0.0 << 330.0;
    // (150 - 14 - 119) / 2 - 32 = -23.5, so the lower limit of 40 applies.
    QTest::newRow("too short, at least 40") << 150.0 << true << 2 << "small" << 0.75 << 119.0 << 40.0;
    QTest::newRow("no row") << 500.0 << false << 0 << "medium" << 1.0 << 0.0 << 0.0;
}

void HomeLayoutTest::rowsShareTheBody()
{
    QFETCH(double, body);
    QFETCH(bool, sports);
    QFETCH(int, posterRows);
    QFETCH(QString, posterSize);
    const HomeRowLayout layout = homeRowLayout(body, sports, posterRows, posterSize);
    // QTEST compares with the data column of that name.
    QTEST(layout.sportsScale, "scale");
    QTEST(layout.sportsHeight, "sportsHeight");
    QTEST(layout.railHeight, "railHeight");
}

void HomeLayoutTest::railsDriftApart()
{
    // Under the sports row the rails are rows 1 and 2; without it 0 and 1.
    QCOMPARE(railSpeed(1, true), 39.0);
    // The speed rises by 5 a row: 34, 39, 44.
    QCOMPARE(railSpeed(2, true), 44.0);
    QCOMPARE(railSpeed(0, true), 34.0);
    // Without the sports row there is no row 2, so it stands still.
    QCOMPARE(railSpeed(2, false), 0.0);
}

void HomeLayoutTest::canvasShrinksButNeverGrows()
{
    // 1000 / 1265 = 0.79051..., compared as a whole number of ten-thousandths.
    QCOMPARE(qRound(homeCanvasScale(1000) * 10000), 7905);
    QCOMPARE(homeCanvasScale(1265), 1.0);
    QCOMPARE(homeCanvasScale(1600), 1.0);
}

void HomeLayoutTest::posterWidthBySize()
{
    QCOMPARE(posterWidth("small"), 140.0);
    QCOMPARE(posterWidth("medium"), 172.0);
    QCOMPARE(posterWidth("large"), 220.0);
    // An unknown size falls back to medium.
    QCOMPARE(posterWidth("huge"), 172.0);
}

QTEST_GUILESS_MAIN(HomeLayoutTest)
#include "tst_home_layout.moc"
