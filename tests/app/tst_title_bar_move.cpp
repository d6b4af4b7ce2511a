// A title-bar drag under a real window manager (openbox on the test X
// server), driven through the X server's own input (XTest) so that the
// manager sees the press, the moves and the release: the move ends on release.
#include "app/window_backend.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "core/translator.h"

#include <QLibrary>
#include <QProcess>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

namespace {

// The few Xlib and XTest calls the test needs, loaded at run time.
class FakeInput {
public:
    FakeInput() : m_x11(QStringLiteral("X11"), 6), m_xtest(QStringLiteral("Xtst"), 6)
    {
        using Open = void *(*)(const char *);
        if (!m_x11.load() || !m_xtest.load())
            return;
        const auto open = reinterpret_cast<Open>(m_x11.resolve("XOpenDisplay"));
        m_flush = reinterpret_cast<Flush>(m_x11.resolve("XFlush"));
        m_close = reinterpret_cast<Flush>(m_x11.resolve("XCloseDisplay"));
        m_motion = reinterpret_cast<Motion>(m_xtest.resolve("XTestFakeMotionEvent"));
        m_button = reinterpret_cast<Button>(m_xtest.resolve("XTestFakeButtonEvent"));
        if (open && m_flush && m_close && m_motion && m_button)
            m_display = open(nullptr);
    }
    ~FakeInput()
    {
        if (m_display)
            m_close(m_display);
    }

    bool isReady() const { return m_display != nullptr; }
    void moveTo(QPoint at)
    {
        m_motion(m_display, -1, at.x(), at.y(), 0);
        m_flush(m_display);
    }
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

}  // namespace

class TitleBarMoveTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;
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
        test::AppWindow app;
        QVERIFY(app.open([](QQuickWindow &window) { makeFrameless(window); }));
        QQuickWindow *window = app.window;
        QWindowBackend backend(*window);
        WindowModes::instance().setBackend(&backend);
        window->resize(1000, 640);
        window->setPosition(100, 100);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::qWait(300);

        const QPoint start = window->position();
        const QPoint grab = window->mapToGlobal(QPoint(400, 25));  // the title bar's empty middle
        input.moveTo(grab);
        QTest::qWait(100);
        input.button(true);
        QTest::qWait(200);
        for (int step = 1; step <= 5; ++step) {
            input.moveTo(grab + QPoint(20 * step, 10 * step));
            QTest::qWait(60);
        }
        input.button(false);
        QTRY_VERIFY2(window->position() != start, "the window did not follow the drag");
        QTest::qWait(300);
        const QPoint dropped = window->position();

        // After the release the pointer goes on alone.
        input.moveTo(grab + QPoint(300, 250));
        QTest::qWait(500);
        QCOMPARE(window->position(), dropped);

        WindowModes::instance().setBackend(nullptr);
    }
};

QTEST_MAIN(TitleBarMoveTest)
#include "tst_title_bar_move.moc"
