/*
 * Checks the plain functions behind the player's controls: the text of a play time, the step from
 * pixels to fractions and back, the volume button, the scale of a narrow bar, the menus and the
 * icons. They take numbers or names and return values, so no window or engine is needed. Only the
 * translator is shared; initTestCase() sets it to English once, because the menu labels are
 * compared as text.
 */
#include "core/translator.h"
#include "playback/hud_rules.h"
#include "playback/player_icons.h"
#include "playback/player_menus.h"

#include <QTest>

namespace tovik {

class PlayerHudTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void formatPlayTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Parts of a second are cut off, not rounded: 3599999 ms is 3599 whole seconds, one short
        // of the hour.
        QTest::newRow("59:59") << qint64(3599999) << "59:59";
        QTest::newRow("one hour") << qint64(3600000) << "1:00:00";
        QTest::newRow("9 s") << qint64(9000) << "0:09";
        // 3907 s is 3600 + 307, and 307 s is 5 min 7 s. Minutes get a leading zero only once there
        // are hours.
        QTest::newRow("1 h 5 min 7 s") << qint64(3907000) << "1:05:07";
        QTest::newRow("zero") << qint64(0) << "0:00";
        QTest::newRow("ten hours") << qint64(36000000) << "10:00:00";
    }
    void formatPlayTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        // The namespace is needed: inside the class the plain name means this test method.
        QCOMPARE(tovik::formatPlayTime(ms), text);
    }

    void seekBar()
    {
        // Duration 0: nothing played, a tap seeks to 0.
        QCOMPARE(playedFraction(5000, 0), 0.0);
        QCOMPARE(timeAtFraction(fractionAt(300, 600), 0), 0);
        // A position past the end is held at 1; 7000 / 5000 would give 1.4.
        QCOMPARE(playedFraction(7000, 5000), 1.0);
        // Dragged past the far right: the full duration.
        QCOMPARE(timeAtFraction(fractionAt(900, 600), 5400000), 5400000);
        QCOMPARE(timeAtFraction(fractionAt(-40, 600), 5400000), 0);
        QCOMPARE(seekThumbLeft(0, 600), 0.0);
        // The left edge stops 14 short of the width, which keeps the thumb on the bar: 600 - 14 =
        // 586, and half of that is 293.
        QCOMPARE(seekThumbLeft(1, 600), 586.0);
        QCOMPARE(seekThumbLeft(0.5, 600), 293.0);
        // The bubble is held at the edge and not scaled like the thumb: its range of 528 times
        // 0.01 would give 5.28, not 0.
        QCOMPARE(seekBubbleLeft(0.01, 600), 0.0);
        QCOMPARE(seekBubbleLeft(1, 600), 528.0);
    }

    void volume_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tooltipKey");
        QTest::addColumn<double>("afterPress");
        QTest::newRow("30") << 30.0 << "volumeLow"
                            << "player_hud_mute" << 0.0;
        // 50 already counts as high, so the low icon ends just below it.
        QTest::newRow("50") << 50.0 << "volumeHigh"
                            << "player_hud_mute" << 0.0;
        // Unmuting gives full volume; the function sees only the 0 and cannot know an earlier
        // value.
        QTest::newRow("muted") << 0.0 << "muted"
                               << "player_hud_unmute" << 100.0;
    }
    void volume()
    {
        QFETCH(double, volume);
        QFETCH(QString, icon);
        QFETCH(double, afterPress);
        QCOMPARE(volumeIconName(volume), icon);
        QCOMPARE(volumeAfterMuteButton(volume), afterPress);
        QVERIFY(!playerIcon(icon).isEmpty());
    }

    void volumeSlider()
    {
        // The usable track is 108 - 13 = 95 wide and starts at 6.5, so 54 gives (54 - 6.5) / 95 =
        // 0.5. The knob's left edge runs over the same 95: half is 47.5.
        QCOMPARE(volumeFractionAt(6.5, 108), 0.0);
        QCOMPARE(volumeFractionAt(101.5, 108), 1.0);
        QCOMPARE(volumeFractionAt(54, 108), 0.5);
        QCOMPARE(volumeFractionAt(200, 108), 1.0);
        QCOMPARE(volumeKnobLeft(0.5, 108), 47.5);
    }

    void controlBarScalesBelow720()
    {
        // A bar narrower than 720 is laid out at 720 and then shrunk, here by 560 / 720, so it
        // fills exactly 560. From 720 up it keeps its own width.
        QCOMPARE(controlBarLayoutWidth(560), 720.0);
        QCOMPARE(controlBarScale(560), 560.0 / 720.0);
        QCOMPARE(controlBarLayoutWidth(1000), 1000.0);
        QCOMPARE(controlBarScale(1000), 1.0);
    }

    void speedMenu()
    {
        const OptionSet set = speedOptionSet(1.0);
        QStringList values, labels;
        for (const OptionItem &item : set.options) {
            values << item.value;
            labels << item.label;
        }
        // Values keep a decimal, as in "1.0", while labels drop it. The selected value must match
        // a row's text exactly to mark it.
        QCOMPARE(values, QStringList({"0.75", "1.0", "1.25", "1.5", "2.0"}));
        QCOMPARE(labels, QStringList({"0.75x", "1x", "1.25x", "1.5x", "2x"}));
        QCOMPARE(set.selected, QStringLiteral("1.0"));
        QVERIFY(!values.contains(speedOptionSet(1.1).selected));  // marks no row
        QCOMPARE(parseSpeed(QStringLiteral("1.25")), std::optional<double>(1.25));
        // Text that is no number gives no speed at all instead of a default one.
        QCOMPARE(parseSpeed(QStringLiteral("quick")), std::nullopt);
    }

    void fitMenu()
    {
        const OptionSet set = fitOptionSet(VideoFit::Fill);
        QCOMPARE(set.selected, QStringLiteral("fill"));
        QCOMPARE(set.options.size(), 3);
        QCOMPARE(set.options[0], (OptionItem{"contain", "Fit"}));
        QCOMPARE(set.options[2], (OptionItem{"fill", "Stretch"}));
    }

    void everyPlayerIconIsADocument()
    {
        for (const char *name : {"previousEpisode", "back10", "forward10", "nextEpisode", "audioMenu", "subtitles",
                                 "gear", "pin", "pinOff", "miniPlayer", "shrink", "enlarge", "fullscreen",
                                 "exitFullscreen", "muted", "volumeLow", "volumeHigh", "swapChannel", "add"})
            QVERIFY2(playerIcon(QString::fromLatin1(name)).startsWith(QStringLiteral("<svg")), name);
        // An unknown name gives empty text, not an error, so a mistyped icon shows only in checks
        // like these.
        QVERIFY(playerIcon(QStringLiteral("nothing")).isEmpty());
    }

    void skipIconsShowTheirStep()
    {
        // Each step its own figure; a step without one keeps the arrow.
        QStringList backs;
        // 15 comes last on purpose: it is the step without a figure, and backs.last() below checks
        // that it still gets an icon.
        for (const int step : {5, 10, 30, 15})
            backs.append(playerIcon(QStringLiteral("back%1").arg(step)));
        QCOMPARE(QSet<QString>(backs.cbegin(), backs.cend()).size(), 4);
        QVERIFY(backs.last().startsWith(QStringLiteral("<svg")));
        QVERIFY(playerIcon(QStringLiteral("forward30")) != playerIcon(QStringLiteral("back30")));
        // A step must be a number above 0; otherwise the name counts as unknown.
        QVERIFY(playerIcon(QStringLiteral("back0")).isEmpty());
        QVERIFY(playerIcon(QStringLiteral("backx")).isEmpty());
    }
};

}  // namespace tovik

// Runs without a GUI application, as no test here opens a window.
QTEST_GUILESS_MAIN(tovik::PlayerHudTest)
#include "tst_player_hud.moc"
