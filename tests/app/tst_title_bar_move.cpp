// The title bar under a real window manager (openbox on the test X server),
// driven through the X server's own input (XTest) so that the manager sees
// the presses, the moves and the releases: the move ends on release, a double
// click restores a maximised window, and full screen returns to maximised.
#include "app/window_backend.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "core/translator.h"
#include "support/test_support.h"

#include <QLibrary>
#include <QProcess>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

using namespace tovik;

namespace {

// The few Xlib and XTest calls the test needs, loaded at run time.
class FakeInput {
public:
    // Version 6 picks libX11.so.6 and libXtst.so.6, the names present without development
    // packages. Any failure leaves m_display null, which isReady() reports.
    FakeInput() : m_x11(QStringLiteral("X11"), 6), m_xtest(QStringLiteral("Xtst"), 6)
    {
        using Open = void *(*)(const char *);
        if (!m_x11.load() || !m_xtest.load())
            return;
        const auto open = reinterpret_cast<Open>(m_x11.resolve("XOpenDisplay"));
        m_flush = reinterpret_cast<Flush>(m_x11.resolve("XFlush"));
        // XFlush and XCloseDisplay both take the display and return an int, so they share one
        // pointer type.
        m_close = reinterpret_cast<Flush>(m_x11.resolve("XCloseDisplay"));
        m_motion = reinterpret_cast<Motion>(m_xtest.resolve("XTestFakeMotionEvent"));
        m_button = reinterpret_cast<Button>(m_xtest.resolve("XTestFakeButtonEvent"));
        // The display is opened only when all the functions were found. A non-null m_display
        // therefore means that the others can be called, and moveTo() and button() rely on this
        // without checks of their own. The null name opens the display given by DISPLAY, on a
        // connection apart from Qt's.
        if (open && m_flush && m_close && m_motion && m_button)
            m_display = open(nullptr);
    }
    ~FakeInput()
    {
        if (m_display)
            m_close(m_display);
    }

    bool isReady() const { return m_display != nullptr; }
    // Takes screen coordinates, not window ones. The -1 means the screen the pointer is on, and
    // the last 0 means no delay. Without the flush the request could stay in Xlib's buffer.
    void moveTo(QPoint at)
    {
        m_motion(m_display, -1, at.x(), at.y(), 0);
        m_flush(m_display);
    }
    // Button 1 is the left one; it stays pressed until a call with false.
    void button(bool down)
    {
        m_button(m_display, 1, down ? 1 : 0, 0);
        m_flush(m_display);
    }

private:
    using Flush = int (*)(void *);
    using Motion = int (*)(void *, int, int, int, unsigned long);
    using Button = int (*)(void *, unsigned, int, unsigned long);

    QLibrary m_x11;
    QLibrary m_xtest;
    void *m_display = nullptr;
    Flush m_flush = nullptr;
    Flush m_close = nullptr;
    Motion m_motion = nullptr;
    Button m_button = nullptr;
};

// The application window, frameless and active, 1000 x 640 away from the
// screen's corner, with the window modes working on it.
struct ManagedWindow {
    test::AppWindow app;
    // Declared after `app`, so it is destroyed before the window it works on.
    std::unique_ptr<QWindowBackend> backend;

    // Takes the backend out of the shared WindowModes before the members are destroyed, or a
    // pointer to a dead backend would stay there for the next test.
    ~ManagedWindow() { WindowModes::instance().setBackend(nullptr); }
    bool open()
    {
        // The window becomes frameless inside the callback; the size, position and backend need
        // the opened window and follow after it.
        if (!app.open([](QQuickWindow &window) { makeFrameless(window); }))
            return false;
        backend = std::make_unique<QWindowBackend>(*app.window);
        WindowModes::instance().setBackend(backend.get());
        app.window->resize(1000, 640);
        app.window->setPosition(100, 100);
        if (!QTest::qWaitForWindowActive(app.window))
            return false;
        QTest::qWait(300);  // the window manager has placed it
        return true;
    }
};

}  // namespace

class TitleBarMoveTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;
    // One window manager serves all tests, from initTestCase() to cleanupTestCase().
    QProcess m_windowManager;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY2(m_windowManager.waitForStarted(), "openbox could not be started");
        QTest::qWait(500);  // it takes over the screen
    }

    void cleanupTestCase()
    {
        // The manager may not be running, for example when the class was skipped before it was
        // started.
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            m_windowManager.waitForFinished(3000);
        }
    }

    void theMoveEndsOnRelease()
    {
        FakeInput input;
        if (!input.isReady())
            QFAIL("the X server's test input (XTest) is not available");
        Translator::instance().setLanguage("en");
        ManagedWindow shown;
        QVERIFY(shown.open());
        QQuickWindow *window = shown.app.window;

        const QPoint start = window->position();
        // Turned into screen coordinates before the drag starts; the window moves during it, so
        // the later steps are all counted from this fixed point.
        const QPoint grab = window->mapToGlobal(QPoint(400, 25));  // the title bar's empty middle
        input.moveTo(grab);
        QTest::qWait(100);
        input.button(true);
        // The window manager has to take over the press before the pointer moves, or the drag may
        // not begin.
        QTest::qWait(200);
        // Five steps of 20 right and 10 down, 100 and 50 in all, with pauses so that the manager
        // sees a movement and not one jump.
        for (int step = 1; step <= 5; ++step) {
            input.moveTo(grab + QPoint(20 * step, 10 * step));
            QTest::qWait(60);
        }
        input.button(false);
        // Checks only that the window moved; the exact distance is left to the window manager.
        QTRY_VERIFY2(window->position() != start, "the window did not follow the drag");
        QTest::qWait(300);
        const QPoint dropped = window->position();

        // After the release the pointer goes on alone.
        input.moveTo(grab + QPoint(300, 250));
        // Time for a window still tied to the pointer to follow it, which the comparison would
        // then show.
        QTest::qWait(500);
        QCOMPARE(window->position(), dropped);
    }

    void aDoubleClickRestoresAMaximisedWindowToItsSize()
    {
        FakeInput input;
        if (!input.isReady())
            QFAIL("the X server's test input (XTest) is not available");
        ManagedWindow shown;
        QVERIFY(shown.open());
        QQuickWindow *window = shown.app.window;
        QWindowBackend &backend = *shown.backend;

        WindowModes::instance().toggleMaximize();
        QTRY_VERIFY(backend.isMaximized());
        // The maximised state and the new size can arrive separately, so both are waited for
        // before a position is taken from the window.
        QTRY_VERIFY(window->width() > 1000);
        QTest::qWait(300);
        const QPoint grab = window->mapToGlobal(QPoint(400, 25));
        input.moveTo(grab);
        QTest::qWait(100);
        // The second press comes about 60 ms after the first, at the same point, short enough to
        // count as a double click.
        for (int click = 0; click < 2; ++click) {
            input.button(true);
            QTest::qWait(30);
            input.button(false);
            QTest::qWait(30);
        }
        QTRY_VERIFY(!backend.isMaximized());
        // The size set in open(): the restore has to bring back the earlier size, not merely leave
        // the maximised state.
        QTRY_COMPARE(window->size(), QSize(1000, 640));

        // And the maximise button's way keeps working both ways.
        WindowModes::instance().toggleMaximize();
        QTRY_VERIFY(backend.isMaximized());
        WindowModes::instance().toggleMaximize();
        QTRY_COMPARE(window->size(), QSize(1000, 640));
    }

    void leavingFullScreenReturnsToMaximised()
    {
        ManagedWindow shown;
        QVERIFY(shown.open());
        QQuickWindow *window = shown.app.window;
        QWindowBackend &backend = *shown.backend;
        WindowModes::instance().toggleMaximize();
        QTRY_VERIFY(backend.isMaximized());
        // Kept for the comparison at the end, as the maximised size depends on the screen.
        const QSize maximised = window->size();

        test::await(applyFullScreen(true));
        // Checked without a retry: full screen must be in place once the awaited call has
        // finished.
        QVERIFY(backend.isFullScreen());
        test::await(applyFullScreen(false));
        // The return to maximised goes through the window manager and may take a moment longer
        // than the awaited call.
        QTRY_VERIFY(backend.isMaximized());
        QVERIFY(!backend.isFullScreen());
        QTRY_COMPARE(window->size(), maximised);
        QVERIFY(item(*window, "titleBar")->isVisible());
    }

private:
    // Gives null when the window has no item of that name.
    static QQuickItem *item(QQuickWindow &window, const char *name) { return window.findChild<QQuickItem *>(name); }
};

QTEST_MAIN(TitleBarMoveTest)
#include "tst_title_bar_move.moc"
