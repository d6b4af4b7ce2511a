// The root application's shell in a real window: title bar, page offset and
// resize grips follow the window modes; the title bar keeps the system's
// direction while the pages take the chosen language's.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/window_modes.h"
#include "app_test_support.h"
#include "core/translator.h"
#include "fake_window_backend.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

class WindowShellTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;
    test::FakeWindowBackend m_backend;
    test::FakeProfileSource m_profiles;
    test::FakeRepositories m_repositories;
    std::unique_ptr<StartRouterState> m_router;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    QQuickItem *item(const char *name) const { return m_window->findChild<QQuickItem *>(name); }
    double pageTop() const { return item("pages")->mapToScene(QPointF(0, 0)).y(); }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        WindowModes::instance().setBackend(&m_backend);
        m_router = std::make_unique<StartRouterState>(m_profiles, m_repositories, Navigator::instance());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = test::showMainWindow(*m_engine, *m_router, QSize(1280, 720));
        QVERIFY(m_window);
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_router.reset();
        WindowModes::instance().setBackend(nullptr);
    }

    void fullScreenHidesTheTitleBarAndTheGrips()
    {
        QTRY_COMPARE(item("titleBar")->height(), 50.0);
        QCOMPARE(pageTop(), 50.0);
        QVERIFY(item("resizeGrips")->isVisible());

        test::await(applyFullScreen(true));
        QTRY_VERIFY(!item("titleBar")->isVisible());
        QCOMPARE(item("titleBar")->height(), 0.0);
        QCOMPARE(pageTop(), 0.0);
        QVERIFY(!item("resizeGrips")->isVisible());

        test::await(applyFullScreen(false));
        QTRY_VERIFY(item("titleBar")->isVisible());
        QCOMPARE(pageTop(), 50.0);
        QVERIFY(item("resizeGrips")->isVisible());
    }

    void escapeOrF11LeavesFullScreenOnAnyPage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("textFocused");
        QTest::newRow("Escape, no control focused") << int(Qt::Key_Escape) << false;
        QTest::newRow("F11, no control focused") << int(Qt::Key_F11) << false;
        QTest::newRow("Escape in the page's text") << int(Qt::Key_Escape) << true;
    }
    void escapeOrF11LeavesFullScreenOnAnyPage()
    {
        QFETCH(int, key);
        QFETCH(bool, textFocused);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        test::await(applyFullScreen(true));
        QTRY_VERIFY(!item("titleBar")->isVisible());
        if (textFocused) {
            item("consentText")->forceActiveFocus();
            QVERIFY(item("consentText")->hasActiveFocus());
        }
        QTest::keyClick(m_window, Qt::Key(key));
        QTRY_VERIFY(!m_backend.fullScreen);
        QTRY_VERIFY(item("titleBar")->isVisible());
        QCOMPARE(pageTop(), 50.0);
    }

    void theMiniPlayerHidesTheTitleBarButKeepsTheGrips()
    {
        test::await(applyMiniPlayer(true));
        QTRY_VERIFY(!item("titleBar")->isVisible());
        QCOMPARE(pageTop(), 0.0);
        QVERIFY(item("resizeGrips")->isVisible());
        test::await(applyMiniPlayer(false));
        QTRY_VERIFY(item("titleBar")->isVisible());
    }

    void theTitleBarKeepsTheSystemsDirection()
    {
        if (systemLanguageIsRightToLeft())
            QSKIP("needs a left-to-right system language");
        Translator::instance().setLanguage("ar");
        QTest::qWait(50);
        QQuickItem *close = item("closeButton");
        QVERIFY(close->mapToScene(QPointF(0, 0)).x() > m_window->width() / 2);
        QQuickItem *accept = item("consentAccept");
        QVERIFY(accept->mapToScene(QPointF(0, 0)).x() < m_window->width() / 2);
        Translator::instance().setLanguage("en");
    }

    void theDragAreaMovesTheWindowAndItsDoubleClickMaximises()
    {
        const QPoint inDragArea(400, 25);
        const int moves = m_backend.moves;
        QTest::mousePress(m_window, Qt::LeftButton, {}, inDragArea);
        QTest::mouseMove(m_window, inDragArea + QPoint(40, 5));
        QTest::mouseMove(m_window, inDragArea + QPoint(80, 10));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, inDragArea + QPoint(80, 10));
        QCOMPARE(m_backend.moves, moves + 1);

        QTest::mouseDClick(m_window, Qt::LeftButton, {}, inDragArea);
        QVERIFY(m_backend.maximized);
        m_backend.maximized = false;
    }

    void aGripPressResizesFromItsEdge()
    {
        m_backend.resizes.clear();
        QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(m_window->width() - 2, m_window->height() - 2));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(m_window->width() - 2, m_window->height() - 2));
        QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(2, 300));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(2, 300));
        QCOMPARE(m_backend.resizes, (QList<Qt::Edges>{Qt::BottomEdge | Qt::RightEdge, Qt::Edges(Qt::LeftEdge)}));
    }
};

QTEST_MAIN(WindowShellTest)
#include "tst_window_shell.moc"
