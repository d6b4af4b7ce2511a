/*
 * Checks what a player screen shares with its window: clicks on the picture, keys, window modes,
 * and handing the window back on leaving. Each test gets a new PlayerChrome over four fakes: a
 * clock that moves only when told to, timers on that clock, a window that records requests, and a
 * screen that counts them. A test acts on the chrome, then reads the result from the chrome and
 * from what reached the fakes.
 */
#include "fake_player_window.h"
#include "fake_timers.h"
#include "playback/player_chrome.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

namespace tovik {

namespace {

// A screen that plays or pauses at once and owns the Left key, unless typing.
class FakeScreen : public PlayerChromeScreen {
public:
    bool isPlaying() const override { return playing; }
    // Changes the state before it returns, so the chrome can read the new one straight after the
    // call.
    void playOrPause() override
    {
        playing = !playing;
        ++toggles;
    }
    void closeScreen() override { ++closes; }
    // A true result means that the key was taken. Nothing is counted, so the result is the only
    // trace of it.
    bool handleScreenKey(int key, bool typing) override { return key == Qt::Key_Left && !typing; }

    // Starts out playing, so the first toggle in a test is a pause.
    bool playing = true;
    int toggles = 0;
    int closes = 0;
};

}  // namespace

class PlayerChromeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeClock> m_clock;
    std::unique_ptr<test::FakeTimers> m_timers;
    std::unique_ptr<test::FakePlayerWindow> m_window;
    std::unique_ptr<FakeScreen> m_screen;
    // Takes references to the clock, timers and screen and a pointer to the window, so it is
    // declared last and destroyed first.
    std::unique_ptr<PlayerChrome> m_chrome;

private slots:
    void init()
    {
        m_clock = std::make_unique<test::FakeClock>();
        m_timers = std::make_unique<test::FakeTimers>(*m_clock);
        m_window = std::make_unique<test::FakePlayerWindow>();
        m_screen = std::make_unique<FakeScreen>();
        m_chrome = std::make_unique<PlayerChrome>(*m_screen, *m_timers, *m_clock, m_window.get());
    }

    // Dropping the chrome is enough: the next init() replaces the fakes, and by then nothing may
    // still refer to them.
    void cleanup() { m_chrome.reset(); }

    void clicksOnThePicture_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("fullScreen");
        // The two rows sit on either side of the limit: a gap below 300 ms joins the clicks, and
        // one of exactly 300 ms does not.
        QTest::newRow("299 ms: a double click") << 299 << true;
        QTest::newRow("300 ms: two clicks") << 300 << false;
    }
    void clicksOnThePicture()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, fullScreen);
        m_chrome->onVideoClick();
        m_clock->advanceMs(gapMs);
        m_chrome->onVideoClick();
        // Each click toggles at once, without waiting for a second one. Two clicks thus leave the
        // film as it was, and a double click only adds full screen.
        QCOMPARE(m_screen->toggles, 2);
        QCOMPARE(m_chrome->flashCount(), 2);
        QCOMPARE(m_chrome->fullScreen(), fullScreen);
        QCOMPARE(m_window->fullScreenCalls, fullScreen ? QList<bool>{true} : QList<bool>{});
    }

    void theFlashShowsWhereTheToggleLeads()
    {
        QSignalSpy flashes(m_chrome.get(), &PlayerChrome::flashChanged);
        m_chrome->togglePlayPause();
        // The flash tells the state after the toggle: the screen was playing, so the first one
        // shows a pause.
        QVERIFY(!m_chrome->flashPlaying());
        m_chrome->togglePlayPause();
        QVERIFY(m_chrome->flashPlaying());
        QCOMPARE(flashes.count(), 2);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");  // "page", "field" or "dialog"
        QTest::addColumn<bool>("startFull");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("fullAfter");
        QTest::addColumn<int>("closes");
        QTest::addColumn<int>("toggles");
        // Escape takes one step at a time: it leaves full screen if that is on and closes the
        // screen only if it is not. In a field the key is taken, yet the screen stays open.
        QTest::newRow("escape closes") << int(Qt::Key_Escape) << "page" << false << true << false << 1 << 0;
        QTest::newRow("escape leaves full screen") << int(Qt::Key_Escape) << "page" << true << true << false << 0 << 0;
        QTest::newRow("escape in a field") << int(Qt::Key_Escape) << "field" << false << true << false << 0 << 0;
        // With the focus outside the page, no key is taken, not even Escape.
        QTest::newRow("escape under a dialog") << int(Qt::Key_Escape) << "dialog" << false << false << false << 0 << 0;
        QTest::newRow("f") << int(Qt::Key_F) << "page" << false << true << true << 0 << 0;
        QTest::newRow("f in full screen") << int(Qt::Key_F) << "page" << true << true << false << 0 << 0;
        QTest::newRow("f in a field") << int(Qt::Key_F) << "field" << false << false << false << 0 << 0;
        QTest::newRow("space") << int(Qt::Key_Space) << "page" << false << true << false << 0 << 1;
        QTest::newRow("space in a field") << int(Qt::Key_Space) << "field" << false << false << false << 0 << 0;
        QTest::newRow("space under a dialog") << int(Qt::Key_Space) << "dialog" << false << false << false << 0 << 0;
        // Left belongs to the screen, so the chrome passes it on and returns the screen's answer;
        // closes and toggles stay 0.
        QTest::newRow("a key of the screen") << int(Qt::Key_Left) << "page" << false << true << false << 0 << 0;
        QTest::newRow("a key of the screen in a field")
            << int(Qt::Key_Left) << "field" << false << false << false << 0 << 0;
        QTest::newRow("a key of the screen under a dialog")
            << int(Qt::Key_Left) << "dialog" << false << false << false << 0 << 0;
        QTest::newRow("another key") << int(Qt::Key_A) << "page" << false << false << false << 0 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, startFull);
        QFETCH(bool, handled);
        QFETCH(bool, fullAfter);
        QFETCH(int, closes);
        QFETCH(int, toggles);
        QQuickItem root;
        QQuickItem page(&root);
        // A sibling of the page and not its child: that is what makes it count as lying outside
        // the page.
        QQuickItem dialog(&root);
        QQmlEngine qml;
        QQmlComponent component(&qml);
        // A real TextInput, because a plain QQuickItem takes no text and could not pass for a
        // field.
        component.setData("import QtQuick\nTextInput {}", {});
        std::unique_ptr<QObject> made(component.create());
        auto *field = qobject_cast<QQuickItem *>(made.get());
        QVERIFY(field);
        // Sets the visual parent only, which places the field inside the page; the object still
        // belongs to made.
        field->setParentItem(&page);
        QQuickItem *focused = focus == "page" ? &page : focus == "field" ? field : &dialog;
        m_chrome->setFullScreen(startFull);

        QCOMPARE(m_chrome->handleKey(key, focused, &page), handled);
        QCOMPARE(m_chrome->fullScreen(), fullAfter);
        QCOMPARE(m_screen->closes, closes);
        QCOMPARE(m_screen->toggles, toggles);
    }

    void theWindowModesFollowTheWindow()
    {
        QSignalSpy changes(m_chrome.get(), &PlayerChrome::windowModesChanged);
        // The chrome passes both requests to the window, and each change of mode is signalled
        // once.
        m_chrome->toggleAlwaysOnTop();
        m_chrome->toggleMiniPlayer();
        QVERIFY(m_chrome->alwaysOnTop());
        QVERIFY(m_chrome->miniPlayer());
        QCOMPARE(changes.count(), 2);
        m_chrome->leave();
        // Changes the window directly, as something other than the chrome could do.
        m_window->applyAlwaysOnTop(false);
        QCOMPARE(changes.count(), 2);  // none after leaving
    }

    void onlyTheMiniPlayerIsDraggedByThePicture()
    {
        m_chrome->startWindowDrag();
        // At normal size the request is dropped before it reaches the window.
        QCOMPARE(m_window->drags, 0);
        m_chrome->toggleMiniPlayer();
        m_chrome->startWindowDrag();
        QCOMPARE(m_window->drags, 1);
    }

    void leavingGivesTheWindowBack_data()
    {
        QTest::addColumn<bool>("miniPlayer");
        QTest::addColumn<bool>("screenFullScreen");
        QTest::addColumn<bool>("windowFullScreen");
        QTest::addColumn<QList<bool>>("miniPlayerCalls");
        QTest::addColumn<QList<bool>>("fullScreenCalls");
        // Leaving undoes only what the screen turned on: one call to end the mini player, one to
        // end its own full screen, and none for a window that was full screen without it.
        QTest::newRow("mini player") << true << false << false << QList<bool>{false} << QList<bool>{};
        QTest::newRow("full screen of the screen") << false << true << true << QList<bool>{} << QList<bool>{false};
        QTest::newRow("window already full screen") << false << false << true << QList<bool>{} << QList<bool>{};
    }
    void leavingGivesTheWindowBack()
    {
        QFETCH(bool, miniPlayer);
        QFETCH(bool, screenFullScreen);
        QFETCH(bool, windowFullScreen);
        QFETCH(QList<bool>, miniPlayerCalls);
        QFETCH(QList<bool>, fullScreenCalls);
        m_window->alwaysOnTop = true;
        // Arms the hide timer, so that finding no timer running at the end shows that leave()
        // stopped it.
        m_chrome->showControlsAndArmHide();
        if (miniPlayer)
            m_chrome->toggleMiniPlayer();
        if (screenFullScreen)
            m_chrome->setFullScreen(true);
        // Set on the fake itself, so the chrome is not the one that asked for it in the last row.
        m_window->fullScreen = windowFullScreen;
        // Empties the records of the set-up, so the lists below hold only the calls made by
        // leave().
        m_window->miniPlayerCalls.clear();
        m_window->fullScreenCalls.clear();
        m_chrome->leave();
        QCOMPARE(m_window->miniPlayerCalls, miniPlayerCalls);
        QCOMPARE(m_window->fullScreenCalls, fullScreenCalls);
        QVERIFY(!m_window->miniPlayer);
        // The window was on top before the screen touched it, and leaving must not take that away.
        QVERIFY(m_window->alwaysOnTop);
        QCOMPARE(m_timers->running(), 0);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::PlayerChromeTest)
#include "tst_player_chrome.moc"
