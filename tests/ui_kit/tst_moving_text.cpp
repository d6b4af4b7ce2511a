/*
 * Checks two kinds of movement: a marquee that slides a text too wide for its room, and a strip
 * that scrolls its items in a loop. Each is tested in three layers: the plain motion fed with
 * frame times, the state object that decides whether frames are wanted, and the QML item in a real
 * window. Motion and state take their time from the test, so offsets can be compared with exact
 * numbers, while the window tests wait for real frames. In the lower layers the first frame after
 * a start only notes the time, which is why the tests send one before they advance the clock.
 */
#include "kit_fixture.h"
#include "support/fake_clock.h"
#include "ui_kit/auto_scroll.h"
#include "ui_kit/marquee.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)

using namespace tovik;

class TestMovingText : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test and data row, also after a failed one. One test switches the setting
    // off; left off, it would keep the marquees of later tests still.
    void cleanup() { m_settings.set(QStringLiteral("marqueeText"), true); }

    void marqueeScrollsOnlyWhenTooWideAndAllowed_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<double>("textWidth");
        QTest::addColumn<double>("room");
        QTest::addColumn<bool>("scrolls");
        // The limit is strict: a text of 100 in a room of 100 stands still, one of 101 slides.
        QTest::newRow("fits") << true << true << 100.0 << 100.0 << false;
        QTest::newRow("1 px too wide") << true << true << 101.0 << 100.0 << true;
        QTest::newRow("too wide, not allowed") << false << true << 101.0 << 100.0 << false;
        // The user's setting wins over both the width and the permission of the place where the
        // text stands.
        QTest::newRow("too wide, setting off") << true << false << 300.0 << 100.0 << false;
    }
    void marqueeScrollsOnlyWhenTooWideAndAllowed()
    {
        QFETCH(bool, allow);
        QFETCH(bool, setting);
        QFETCH(double, textWidth);
        QFETCH(double, room);
        QFETCH(bool, scrolls);
        QCOMPARE(marqueeScrolls(allow, setting, textWidth, room), scrolls);
    }

    void marqueeMotion_data()
    {
        QTest::addColumn<double>("textWidth");
        QTest::addColumn<QList<qint64>>("frames");
        QTest::addColumn<double>("offset");
        // 42 px per second; the row repeats after text width + 56.
        QTest::newRow("first frame moves 0") << 100.0 << QList<qint64>{5000} << 0.0;
        QTest::newRow("one second") << 100.0 << QList<qint64>{5000, 6000} << 42.0;
        // Frames of 16, 17 and 17 ms make 50 ms, and 0.050 * 42 = 2.1. Rounding each step to whole
        // pixels would lose this.
        QTest::newRow("small frames add up") << 100.0 << QList<qint64>{5000, 5016, 5033, 5050} << 2.1;
        // Four seconds give 168 px and the cycle is 100 + 56 = 156, so the row stands at 12. The
        // first frame is at time 0, which must count as a real time and not as "no frame yet".
        QTest::newRow("wraps by the cycle") << 100.0 << QList<qint64>{0, 4000} << std::fmod(168.0, 156.0);
        // The cycle is 10 + 56 = 66. One second backwards moves the row by -42, which is wrapped
        // up to 24.
        QTest::newRow("a clock going back never gives a negative offset")
            << 10.0 << QList<qint64>{5000, 4000} << 66.0 - 42.0;
    }
    void marqueeMotion()
    {
        QFETCH(double, textWidth);
        QFETCH(QList<qint64>, frames);
        QFETCH(double, offset);
        MarqueeMotion motion;
        // The cycle has to be set before the first tick, because without one a tick does nothing.
        motion.cycle = textWidth + kMarqueeGap;
        for (qint64 frame : frames)
            motion.tick(frame);
        // Sums of fractions of a second are not exact in floating point, hence the small
        // tolerance.
        QVERIFY2(qAbs(motion.offset - offset) < 1e-9, qPrintable(QString::number(motion.offset)));
        // The offset stays in a half-open range: a row that has moved one full cycle is back at 0,
        // not at the cycle's length.
        QVERIFY(motion.offset >= 0 && motion.offset < motion.cycle);
    }

    void marqueeWithoutCycleDoesNothing()
    {
        MarqueeMotion motion;
        motion.tick(1000);
        motion.tick(2000);
        QCOMPARE(motion.offset, 0.0);
        // Such a tick must not keep its time either. Otherwise the first tick after a cycle is set
        // would count the whole wait before it and make the row leap.
        QVERIFY(!motion.lastTickMs);
    }

    void marqueeTickerRunsOnlyWhileScrolling()
    {
        test::FakeClock clock;
        MarqueeState state;
        state.setClock(clock);
        state.setText(QStringLiteral("A long section name"));
        state.setAvailableWidth(100);
        // The text is 80 px too wide already, so the missing permission alone keeps the state
        // still.
        state.setTextWidth(180);
        QVERIFY(!state.scrolling());
        QVERIFY(!state.tickerRunning());  // not allowed: an idle label costs no frames

        state.setAllowMarquee(true);
        QVERIFY(state.scrolling());
        QVERIFY(state.tickerRunning());
        state.frame(clock.monotonicMs());
        clock.advanceMs(500);
        state.frame(clock.monotonicMs());
        // The first frame set the starting time, the second comes 500 ms later: 0.5 * 42 = 21.
        QCOMPARE(state.offset(), 21.0);

        // Leaving the tab stops the ticker and the row jumps back.
        state.setAllowMarquee(false);
        QVERIFY(!state.tickerRunning());
        QCOMPARE(state.offset(), 0.0);
    }

    void marqueeNewTextStartsFromTheBeginning()
    {
        test::FakeClock clock;
        MarqueeState state;
        state.setClock(clock);
        state.setAllowMarquee(true);
        state.setAvailableWidth(100);
        state.setText(QStringLiteral("first"));
        state.setTextWidth(180);
        state.frame(clock.monotonicMs());
        clock.advanceMs(1000);
        state.frame(clock.monotonicMs());
        QCOMPARE(state.offset(), 42.0);

        // The measured width stays at 180, so the state goes on scrolling and the ticker keeps
        // running. Only the position and the time of the last frame start anew.
        state.setText(QStringLiteral("second"));
        QCOMPARE(state.offset(), 0.0);
        QVERIFY(state.tickerRunning());
        clock.advanceMs(1000);
        state.frame(clock.monotonicMs());
        QCOMPARE(state.offset(), 0.0);  // the first frame of the new text moves 0
    }

    void marqueeSettingOffStopsEveryMarquee()
    {
        test::FakeClock clock;
        MarqueeState state;
        state.setClock(clock);
        state.setAllowMarquee(true);
        state.setAvailableWidth(100);
        state.setTextWidth(180);
        QVERIFY(state.tickerRunning());
        m_settings.set(QStringLiteral("marqueeText"), false);
        // The change of the setting may arrive through the event loop, so it is waited for. Once
        // scrolling is off, the ticker has to be off too, without another wait.
        QTRY_VERIFY(!state.scrolling());
        QVERIFY(!state.tickerRunning());
    }

    void marqueeViewElidesOrSlides()
    {
        test::KitView view;
        // The first text fits and stays still although it is allowed to move. The second is too
        // long, and its permission is bound to a property of the root, which the test switches.
        QQuickItem *root = view.show(QStringLiteral(
            "Item { property bool allow: false\n"
            "MarqueeText { objectName: 'fits'; width: 400; text: 'Short'; allowMarquee: true }\n"
            "MarqueeText { objectName: 'long'; width: 60; text: 'A much longer section name'; allowMarquee: parent.allow } }"));
        QVERIFY(root);
        auto *fits = view.find("fits");
        auto *longText = view.find("long");
        QVERIFY(fits && longText);
        QVERIFY(!fits->findChild<MarqueeState *>()->scrolling());
        QVERIFY(!fits->clip());
        // The item keeps its state object as a QObject child, so the test can read the state
        // without a property for it in QML.
        auto *state = longText->findChild<MarqueeState *>();
        QVERIFY(!state->scrolling());
        root->setProperty("allow", true);
        QVERIFY(state->scrolling());
        // A sliding text runs past its box and has to be cut at the edges; the one that fits is
        // not clipped.
        QVERIFY(longText->clip());
        QTRY_VERIFY(state->offset() > 0);  // real frames move it
        root->setProperty("allow", false);
        QCOMPARE(state->offset(), 0.0);
        QVERIFY(!state->tickerRunning());
    }

    // Two lines give a long name room to stand whole; only one too long for
    // both slides.
    void marqueeOfTwoLinesWrapsBeforeItSlides()
    {
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral(
            "Item { MarqueeText { objectName: 'wraps'; width: 140; lines: 2; text: 'Recently added titles'; allowMarquee: true }\n"
            "MarqueeText { objectName: 'long'; width: 60; lines: 2; allowMarquee: true;"
            " text: 'A section name far too long for two narrow lines' } }"));
        QVERIFY(root);
        auto *wraps = view.find("wraps");
        auto *longText = view.find("long");
        QVERIFY(wraps && longText);
        QVERIFY(!wraps->findChild<MarqueeState *>()->scrolling());
        // The item may hold more than one text, so the search takes the one that is visible. It
        // asks for the class by name because QQuickText is not a public C++ type.
        const QList<QQuickItem *> shown = wraps->findChildren<QQuickItem *>();
        const auto wrapped = std::find_if(shown.begin(), shown.end(), [](QQuickItem *item) {
            return item->isVisible() && item->inherits("QQuickText");
        });
        QVERIFY(wrapped != shown.end());
        QCOMPARE((*wrapped)->property("lineCount").toInt(), 2);
        // Two lines alone would not prove that the name stands whole: an elided text can have two
        // lines as well.
        QVERIFY(!(*wrapped)->property("truncated").toBool());
        QVERIFY(longText->findChild<MarqueeState *>()->scrolling());
    }

    void stripMotion_data()
    {
        QTest::addColumn<QList<qint64>>("frames");
        QTest::addColumn<double>("offset");
        // 10 items of 100 px at 50 px per second: cycle 1000 px.
        QTest::newRow("first tick moves 0") << QList<qint64>{2000} << 0.0;
        // 40 ms at 50 px per second is 2 px.
        QTest::newRow("whole milliseconds") << QList<qint64>{2000, 2040} << 2.0;
        // The gap of 500 ms is cut to 48 ms, and 0.048 * 50 = 2.4. Without the limit the strip
        // would leap 25 px after a stall.
        QTest::newRow("a stall counts as 48 ms") << QList<qint64>{2000, 2500} << 2.4;
        // Unlike the marquee, the strip does not run backwards here: a negative step counts as 0.
        QTest::newRow("a clock going back counts 0") << QList<qint64>{2000, 1990} << 0.0;
    }
    void stripMotion()
    {
        QFETCH(QList<qint64>, frames);
        QFETCH(double, offset);
        StripMotion motion = loopingStrip();
        for (qint64 frame : frames)
            motion.tick(frame);
        QVERIFY2(qAbs(motion.offset - offset) < 1e-9, qPrintable(QString::number(motion.offset)));
    }

    void stripWrapsByTheCycle()
    {
        StripMotion motion = loopingStrip();
        // One pixel short of the cycle of 1000. The next 2 px lead to 1001, which wraps to 1.
        motion.offset = 999;
        motion.tick(1000);
        motion.tick(1040);
        QVERIFY(qAbs(motion.offset - 1.0) < 1e-9);
    }

    void stripStandsStillWhenItCannotLoop_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("maxExtent");
        QTest::addColumn<bool>("attached");
        QTest::newRow("no items") << 0 << 0.0 << true;
        // The cycle is 10 * 100 = 1000 px, so a list that can scroll 999 px could not reach the
        // place where the loop jumps back.
        QTest::newRow("too few to scroll a cycle") << 10 << 999.0 << true;
        // Here the list is long enough, so only the missing attachment holds the strip.
        QTest::newRow("not attached") << 10 << 2000.0 << false;
    }
    void stripStandsStillWhenItCannotLoop()
    {
        QFETCH(int, count);
        QFETCH(double, maxExtent);
        QFETCH(bool, attached);
        StripMotion motion = loopingStrip();
        motion.itemCount = count;
        motion.maxScrollExtent = maxExtent;
        motion.attached = attached;
        QVERIFY(!motion.wantsTicks());
        motion.tick(1000);
        // A frame may still arrive when none was wanted. The second tick is the one that would
        // move 2 px, so it must report no move and leave the offset alone.
        QVERIFY(!motion.tick(1040));
        QCOMPARE(motion.offset, 0.0);
    }

    void stripPausesOnDragAndResumesASecondAfter()
    {
        StripMotion motion = loopingStrip();
        motion.tick(1000);
        motion.dragStarted();
        QVERIFY(!motion.wantsTicks());  // no frames while the viewer holds it
        // The list reports 1234.5 at time 5000. The strip keeps 234.5, the same place within one
        // cycle, and stays paused until after 6000.
        motion.scrollEnded(1234.5, 5000);  // dragged past one cycle
        QCOMPARE(motion.offset, 234.5);
        // Ticks are wanted again although the strip is still paused, because it is a tick that
        // notices when the pause is over.
        QVERIFY(motion.wantsTicks());
        QVERIFY(!motion.tick(5500));
        QVERIFY(!motion.tick(6000));  // not yet past the resume time
        QVERIFY(motion.paused);
        QVERIFY(motion.tick(6040));
        QVERIFY(!motion.paused);
        // The paused ticks still note their time. The step is counted from 6000, so 40 ms give 2
        // px, and not from the end of the drag.
        QVERIFY(qAbs(motion.offset - (234.5 + 2.0)) < 1e-9);  // continues from the new position
    }

    void stripStateTicksOnlyWhileItMoves()
    {
        test::FakeClock clock;
        AutoScrollState state;
        state.setClock(clock);
        QSignalSpy jumps(&state, &AutoScrollState::jump);
        state.setItemCount(10);
        state.setItemExtent(100);
        state.setSpeed(50);
        // More than the cycle of 10 * 100 = 1000, so after this only the attachment is missing.
        state.setMaxScrollExtent(1500);
        QVERIFY(!state.ticking());
        state.setAttached(true);
        QVERIFY(state.ticking());

        state.frame(clock.monotonicMs());
        clock.advanceMs(40);
        state.frame(clock.monotonicMs());
        // The first frame sends a jump too, to the unchanged offset 0, so two frames make two
        // signals.
        QCOMPARE(jumps.count(), 2);
        QCOMPARE(jumps.last().at(0).toDouble(), 2.0);

        state.dragStarted();
        QVERIFY(state.paused());
        QVERIFY(!state.ticking());
        state.scrollEnded(300);
        QVERIFY(state.ticking());
        // One millisecond more than the second of pause, since at exactly one second the strip
        // still waits.
        clock.advanceMs(1001);
        state.frame(clock.monotonicMs());
        QVERIFY(!state.paused());
        // The time of the frame before the drag must be forgotten. If it were kept, the gap would
        // count as 48 ms and give 302.4.
        QCOMPARE(jumps.last().at(0).toDouble(), 300.0);  // the first frame after the restart moves 0

        // Now less than the cycle, so the strip stops although it is attached and has items.
        state.setMaxScrollExtent(900);
        QVERIFY(!state.ticking());
    }

    void stripViewWithNoItemsIsAnEmptyBox()
    {
        test::KitView view;
        QVERIFY(view.show(QStringLiteral(
            "Item { AutoScrollStrip { objectName: 'strip'; width: 600; height: 116; itemCount: 0; itemExtent: 237 } }")));
        auto *strip = view.find("strip");
        QVERIFY(strip);
        // With nothing to show the strip still keeps the height it was given, so the layout around
        // it does not shift.
        QCOMPARE(strip->height(), 116.0);
        QVERIFY(!strip->property("ticking").toBool());
    }

    void stripViewScrollsAndJumpsTheList()
    {
        test::KitView view;
        QQuickItem *root = view.show(QStringLiteral(
            "AutoScrollStrip { width: 600; height: 116; itemCount: 8; itemExtent: 200; speed: 400\n"
            "itemBuilder: Component { Rectangle { property int itemIndex; color: itemIndex % 2 ? 'red' : 'blue' } } }"));
        QVERIFY(root);
        QTRY_VERIFY(root->property("ticking").toBool());
        QQuickItem *flick = nullptr;
        // The list is looked up by class name among the direct children, as the strip's QML gives
        // it no name to search for here and QQuickListView is not a public C++ type.
        for (QQuickItem *child : root->childItems()) {
            if (child->inherits("QQuickListView"))
                flick = child;
        }
        QVERIFY(flick);
        const double start = flick->property("contentX").toDouble();
        // Measured from where the list stood, since it may have moved already. At 400 px per
        // second, 10 px take 25 ms.
        QTRY_VERIFY(flick->property("contentX").toDouble() > start + 10);
    }

private:
    // The base case of the strip tests: a cycle of 10 * 100 = 1000 px and 1500 px to scroll, so it
    // can loop. A test changes just the value it is about.
    static StripMotion loopingStrip()
    {
        StripMotion motion;
        motion.itemCount = 10;
        motion.itemExtent = 100;
        motion.speed = 50;
        motion.attached = true;
        motion.maxScrollExtent = 1500;
        return motion;
    }

    test::KitSettings m_settings;
};

QTEST_MAIN(TestMovingText)
#include "tst_moving_text.moc"
