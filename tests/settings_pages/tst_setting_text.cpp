/*
 * Checks the conversions between stored setting values and the texts that choices use, in both
 * directions, then the row object that stores picks and slider numbers, and last the functions
 * that turn a width into columns and tile sizes. Most tests are driven by tables whose rows name
 * the case. Those that touch storage make a SettingsFixture first, while the conversion from text
 * and the layout functions are called directly, and no window is opened.
 */
#include "core/setting_values.h"
#include "settings_fixture.h"
#include "settings_pages/setting_text.h"

#include <QtTest>

namespace tovik {

class SettingTextTest : public QObject {
    Q_OBJECT

private slots:
    void choiceTextOfStoredValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");  // invalid: nothing stored
        QTest::addColumn<QString>("text");
        QTest::newRow("text default") << QStringLiteral("posterSize") << QVariant() << QStringLiteral("medium");
        QTest::newRow("whole default") << QStringLiteral("posterTitleLines") << QVariant() << QStringLiteral("2");
        QTest::newRow("whole") << QStringLiteral("continueLimit") << QVariant(qint64(100)) << QStringLiteral("100");
        // Real settings keep one decimal even when whole, so 1.0 gives "1.0" and not "1", while
        // 1.25 and 0.9 get no padding or rounding noise. The text has to equal a choice's text
        // exactly for that choice to show as current.
        QTest::newRow("real default") << QStringLiteral("uiScale") << QVariant() << QStringLiteral("1.0");
        QTest::newRow("real fraction") << QStringLiteral("uiScale") << QVariant(1.25) << QStringLiteral("1.25");
        QTest::newRow("real 0.9") << QStringLiteral("uiScale") << QVariant(0.9) << QStringLiteral("0.9");
        QTest::newRow("real whole") << QStringLiteral("defaultSpeed") << QVariant(2.0) << QStringLiteral("2.0");
        QTest::newRow("clock 24") << QStringLiteral("clock24") << QVariant(true) << QStringLiteral("24");
        QTest::newRow("clock 12") << QStringLiteral("clock24") << QVariant(false) << QStringLiteral("12");
    }
    void choiceTextOfStoredValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        test::SettingsFixture settings;
        // With nothing stored, the read below falls back to the key's default, for example "2" for
        // posterTitleLines.
        if (stored.isValid())
            QVERIFY(SettingsService::instance().setValue(key, stored));
        // The value is read through the property named after the key, so each key in the table
        // must exist as a property there.
        const QVariant value = SettingValues::of(SettingsService::instance()).property(key.toLatin1());
        QCOMPARE(settingChoiceText(key, value), text);
    }

    void pickedTextsStoreTheKeysType_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");  // invalid: refused
        QTest::newRow("whole") << QStringLiteral("posterTitleLines") << QStringLiteral("1") << QVariant(qint64(1));
        QTest::newRow("real") << QStringLiteral("uiScale") << QStringLiteral("1.25") << QVariant(1.25);
        QTest::newRow("text") << QStringLiteral("liveFormat") << QStringLiteral("ts") << QVariant(QStringLiteral("ts"));
        QTest::newRow("clock") << QStringLiteral("clock24") << QStringLiteral("12") << QVariant(false);
        QTest::newRow("not a number") << QStringLiteral("continueLimit") << QStringLiteral("ten") << QVariant();
        // Qt's number parsing accepts "inf" as a valid double, so a successful parse is not enough
        // and infinity has to be refused separately.
        QTest::newRow("not finite") << QStringLiteral("uiScale") << QStringLiteral("inf") << QVariant();
        QTest::newRow("unknown key") << QStringLiteral("noSuchKey") << QStringLiteral("1") << QVariant();
    }
    void pickedTextsStoreTheKeysType()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const QVariant stored = settingFromChoiceText(key, text);
        // For refused texts both sides are invalid and the test ends here.
        QCOMPARE(stored.isValid(), value.isValid());
        if (value.isValid()) {
            // Types are compared on their own because QVariant treats numbers of different types
            // as equal: a double 1.0 would pass for the whole number 1.
            QCOMPARE(stored.metaType(), value.metaType());
            QCOMPARE(stored, value);
        }
    }

    void pickStoresAndRefusesThroughTheRows()
    {
        test::SettingsFixture settings;
        QObject page;  // where the rows find their services
        // Set before the rows are used, and pointing into the fixture, which is declared first and
        // so outlives both page and rows.
        page.setProperty("services", QVariant::fromValue(&settings.services));
        SettingsRows rows(&page);
        rows.pick(QStringLiteral("continueLimit"), QStringLiteral("100"));
        rows.pick(QStringLiteral("showcaseLimit"), QStringLiteral("lots"));
        QCOMPARE(settings.storedValue(QStringLiteral("continueLimit")), QVariant(qint64(100)));
        // "lots" is not a number, so the pick leaves the key without a stored value instead of
        // writing a zero or a default.
        QVERIFY(!settings.storedValue(QStringLiteral("showcaseLimit")).isValid());
        // A slider value off the grid or out of range is stored on it.
        rows.setNumber(QStringLiteral("detailBlur"), 37);
        QCOMPARE(settings.storedValue(QStringLiteral("detailBlur")), QVariant(35.0));
        // Beyond the top of the range the number is held at 100, not refused as an unreadable text
        // is.
        rows.setNumber(QStringLiteral("detailBlur"), 130);
        QCOMPARE(settings.storedValue(QStringLiteral("detailBlur")), QVariant(100.0));
    }

    // The width sets the most columns that fit: one below 460, two from 460, three from 700. The
    // requested count is a ceiling, so 900 with one asked stays at one.
    void choiceColumnsFollowTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 459.0 << 3 << 1;
        QTest::newRow("from 460") << 460.0 << 3 << 2;
        QTest::newRow("below 700") << 699.0 << 3 << 2;
        QTest::newRow("from 700") << 700.0 << 3 << 3;
        QTest::newRow("one asked") << 900.0 << 1 << 1;
    }
    void choiceColumnsFollowTheWidth()
    {
        QFETCH(double, width);
        QFETCH(int, requested);
        QFETCH(int, columns);
        QCOMPARE(choiceColumns(width, requested), columns);
    }

    void cardGridColumnsFollowTheWidth()
    {
        QCOMPARE(cardGridColumns(619), 1);
        QCOMPARE(cardGridColumns(620), 2);
    }

    // Tiles share what is left after gaps of 14. A page of 1280 less two insets of 100 leaves
    // 1080; five tiles have four gaps, so (1080 - 56) / 5 = 204.8. At 980 the grid is 932, and
    // (932 - 42) / 4 = 222.5. A single tile has no gap and takes the whole 152.
    void hubGridAtWindowWidths_data()
    {
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<double>("inset");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileWidth");
        QTest::newRow("1280") << 1280.0 << 100.0 << 5 << 204.8;
        QTest::newRow("1128") << 1128.0 << 24.0 << 5 << 204.8;
        QTest::newRow("980") << 980.0 << 24.0 << 4 << 222.5;
        QTest::newRow("very narrow") << 200.0 << 24.0 << 1 << 152.0;
    }
    void hubGridAtWindowWidths()
    {
        QFETCH(double, pageWidth);
        QFETCH(double, inset);
        QFETCH(int, columns);
        QFETCH(double, tileWidth);
        QCOMPARE(hubSideInset(pageWidth), inset);
        // Uses the table's inset, already checked against hubSideInset() on the line before.
        const double grid = pageWidth - 2 * inset;
        QCOMPARE(hubColumns(grid), columns);
        QCOMPARE(hubTileWidth(grid), tileWidth);
    }
};

}  // namespace tovik

// A core application without a GUI is enough here, so the test needs no display.
QTEST_GUILESS_MAIN(tovik::SettingTextTest)
#include "tst_setting_text.moc"
