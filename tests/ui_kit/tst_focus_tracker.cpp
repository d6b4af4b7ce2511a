/*
 * Checks when a window focus tracker gives focus back to the field that had it before the window
 * was deactivated. A fake node stands in for the field and counts focus requests, a fake clock
 * supplies the time, and the frame scheduler just collects callbacks, so a test decides when the
 * next frame happens. The refocus tests feed in events, run the collected frame and read the
 * request count.
 */
#include "support/fake_clock.h"
#include "ui_kit/focus_tracker.h"

#include <QtTest>

using namespace tovik;

namespace {

class FakeNode : public FocusNode {
public:
    bool canRequestFocus() const override { return focusable; }
    bool hasFocus() const override { return focused; }
    // Takes focus at once, so hasFocus() is true right after the call; the count shows whether the
    // tracker asked, and how often.
    void requestFocus() override
    {
        ++requests;
        focused = true;
    }

    bool focusable = true;
    bool focused = false;
    int requests = 0;
};

}  // namespace

class FocusTrackerTest : public QObject {
    Q_OBJECT

    test::FakeClock m_clock;
    std::unique_ptr<WindowFocusTracker> m_tracker;
    QList<std::function<void()>> m_frames;
    FakeNode m_field;

    void runNextFrame()
    {
        // The list is emptied before the calls run, so a callback that schedules another frame
        // adds it to the new list for the following runNextFrame(), and the loop never walks a
        // list that is growing.
        const auto frames = std::exchange(m_frames, {});
        for (const auto &call : frames)
            call();
    }

    // The field loses focus, the window loses activation `gapMs` later (a
    // negative gap: before), and the window is activated again.
    void leaveAndReturn(qint64 gapMs)
    {
        m_tracker->nodeFocusChanged(&m_field, true);
        m_field.focused = true;
        if (gapMs >= 0) {
            m_field.focused = false;
            m_tracker->nodeFocusChanged(&m_field, false);
            m_clock.advanceMs(gapMs);
            m_tracker->windowBlurred();
        } else {
            m_tracker->windowBlurred();
            m_clock.advanceMs(-gapMs);
            m_field.focused = false;
            m_tracker->nodeFocusChanged(&m_field, false);
        }
        // The window stays inactive for 5 s in every row, so the rows that refocus also show that
        // the one second limit does not apply to the time away.
        m_clock.advanceMs(5000);
        m_tracker->windowFocused();
    }

private slots:
    void init()
    {
        m_tracker = std::make_unique<WindowFocusTracker>(m_clock);
        m_tracker->setFrameScheduler([this](std::function<void()> call) { m_frames.append(std::move(call)); });
        // Callbacks left over from the previous test belong to its tracker, which is gone by now,
        // so they must not run.
        m_frames.clear();
        m_field = {};
    }

    void refocusesOnlyWithinASecond_data()
    {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<bool>("refocused");
        QTest::newRow("same moment") << qint64(0) << true;
        QTest::newRow("blur 1 s after") << qint64(1000) << true;
        // The limit is inclusive: 1000 ms still refocuses, 1001 ms does not.
        QTest::newRow("blur 1.001 s after") << qint64(1001) << false;
        QTest::newRow("field lost focus 1 s after the blur") << qint64(-1000) << true;
        QTest::newRow("field lost focus 2 s after the blur") << qint64(-2000) << false;
    }

    void refocusesOnlyWithinASecond()
    {
        QFETCH(qint64, gapMs);
        QFETCH(bool, refocused);
        leaveAndReturn(gapMs);
        QCOMPARE(m_field.requests, 0);  // waits for the next frame
        runNextFrame();
        QCOMPARE(m_field.requests, refocused ? 1 : 0);
    }

    void nothingWithoutABlur()
    {
        m_tracker->nodeFocusChanged(&m_field, true);
        m_tracker->nodeFocusChanged(&m_field, false);
        m_tracker->windowFocused();
        runNextFrame();
        QCOMPARE(m_field.requests, 0);
    }

    void aFieldThatHasFocusAgainOrCannotTakeItIsLeftAlone()
    {
        leaveAndReturn(10);
        m_field.focused = true;  // the window gave it back by itself
        // The frame was scheduled while the field had no focus, so a count of 0 means that focus
        // is looked at again when the frame runs.
        runNextFrame();
        QCOMPARE(m_field.requests, 0);

        m_field.focused = false;
        m_field.focusable = false;
        m_tracker->windowFocused();
        runNextFrame();
        QCOMPARE(m_field.requests, 0);
    }

    void aDisposedFieldIsForgotten()
    {
        leaveAndReturn(10);
        m_tracker->nodeDisposed(&m_field);
        runNextFrame();
        QCOMPARE(m_field.requests, 0);
        QCOMPARE(m_tracker->trackedNode(), nullptr);
    }

    void anotherFieldTakesOver()
    {
        FakeNode other;
        m_tracker->nodeFocusChanged(&m_field, true);
        m_tracker->nodeFocusChanged(&m_field, false);
        m_tracker->nodeFocusChanged(&other, true);
        QCOMPARE(m_tracker->trackedNode(), &other);
        // The old field's later losses no longer count.
        m_tracker->nodeDisposed(&m_field);
        QCOMPARE(m_tracker->trackedNode(), &other);
    }

    void aTrackedQuickItemReportsItsFocus()
    {
        QQuickItem item;
        {
            // The inner scope destroys the node while the item and the tracker still live. The
            // tracker has to let go of it without a nodeDisposed() call from the test.
            TrackedFocusNode node(*m_tracker);
            node.setItem(&item);
            item.setFocus(true);  // no window: focus, but not active focus
            QVERIFY(!node.hasFocus());
            QVERIFY(!node.canRequestFocus());
            m_tracker->nodeFocusChanged(&node, true);
            QCOMPARE(m_tracker->trackedNode(), &node);
        }
        QCOMPARE(m_tracker->trackedNode(), nullptr);
    }
};

QTEST_MAIN(FocusTrackerTest)
#include "tst_focus_tracker.moc"
