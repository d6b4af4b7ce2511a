// A viewer without an account signs in on the real Xtream page, against the
// fake provider, and the router moves on to the account's page.
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app/window_modes.h"
#include "app/window_setup.h"
#include "app_test_support.h"
#include "app_window_helpers.h"
#include "core/preferences_store.h"
#include "core/shared_stores.h"
#include "core/translator.h"
#include "data/user_data_store.h"
#include "fake_provider_server.h"

#include <QClipboard>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

namespace {

using test::centreOf;
using test::findItem;

// Types the text key by key into the window's focused item.
void typeText(QQuickWindow *window, const QString &text)
{
    // Keys go to whichever item has focus, so the caller focuses the field first. toLatin1() gives
    // 0 for a character outside Latin-1, so the text must stay within that set.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// A failed QVERIFY returns from this helper alone: the test is marked as failed, but the calling
// test function runs on to its next line.
void keepShot(QQuickWindow &window, const QString &name)
{
    QVERIFY(test::keepShot(window, ARTIFACTS_DIR, name));
}

}  // namespace

// Each test opens the whole application over emptied stores and drives it by mouse and keys.
// Navigator, Translator and WindowModes are process-wide instances, so what one test leaves in
// them is still there for the next.
class SignInFlowTest : public QObject {
    Q_OBJECT

    test::FreshAppStores m_stores;
    fake::FakeProviderServer m_server;

    // Looks up the named row first and then the "input" item inside it, because the rows share
    // that inner name. Gives null when either is missing.
    QQuickItem *field(QQuickWindow &window, const char *name)
    {
        auto *row = window.findChild<QQuickItem *>(name);
        return row ? row->findChild<QQuickItem *>("input") : nullptr;
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips all tests of the class, so the server is not started on
        // another platform.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        QVERIFY(m_server.start());
    }

    // Runs before every data row too, so the Arabic row starts without the account that the
    // English row has saved.
    void init() { m_stores.reset(); }

    void signingInMovesTheRouterOn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void signingInMovesTheRouterOn()
    {
        QFETCH(QString, language);
        Translator::instance().setLanguage(language);

        // The root is declared before the engine, so the engine and its QML objects are destroyed
        // first, while the root still exists.
        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);

        // No account saved: the launcher.
        QTRY_VERIFY(window->findChild<QQuickItem *>("addAccountLauncher"));
        StartRouterState *router = test::routerOf(*window);
        QVERIFY(router);
        QCOMPARE(router->page(), StartRouterState::Page::AddAccount);
        auto *xtreamTile = findItem(window->contentItem(), "tile_xtream");
        auto *oneStreamTile = findItem(window->contentItem(), "tile_oneStream");
        QVERIFY(xtreamTile && oneStreamTile);
        QCOMPARE(xtreamTile->width(), oneStreamTile->width());
        // The first tile leads the reading direction.
        QCOMPARE(centreOf(xtreamTile).x() > centreOf(oneStreamTile).x(), language == "ar");
        // Gives the window time to draw before the picture is taken.
        QTest::qWait(200);
        keepShot(*window, "launcher-" + language);

        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(xtreamTile));
        QTRY_VERIFY(window->findChild<QQuickItem *>("xtreamSignInScreen"));
        auto *page = window->findChild<QQuickItem *>("xtreamSignInScreen");
        // Depth 2 is the launcher with the sign-in page on top of it.
        QTRY_VERIFY(page->isVisible() && Navigator::instance().depth() == 2);
        QTest::qWait(800);  // the push transition

        // A wrong password first: the page stays with its message.
        const struct {
            const char *name;
            QString text;
        } typed[] = {{"xtreamName", "Living room"},
                     {"xtreamUsername", "user"},
                     {"xtreamPassword", "wrong"},
                     {"xtreamServer", QString::fromStdString(m_server.baseUrl())}};
        // The field must have focus before the keys are sent, or they would land in the field
        // filled before it. Comparing the text afterwards shows that no key was lost on the way.
        for (const auto &entry : typed) {
            QQuickItem *input = field(*window, entry.name);
            QVERIFY2(input, entry.name);
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(input));
            QTRY_VERIFY(input->hasActiveFocus());
            typeText(window, entry.text);
            QCOMPARE(input->property("text").toString(), entry.text);
        }
        // The password shows as bullets.
        QCOMPARE(field(*window, "xtreamPassword")->property("displayText").toString(), QString(5, QChar(0x2022)));
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(window->findChild<QQuickItem *>("xtreamSubmit")));
        // Looked up without waiting, so the item has to exist as soon as the click is handled; its
        // text alone may arrive later.
        auto *error = window->findChild<QQuickItem *>("signInError");
        QVERIFY(error);
        // Qualified with tovik:: because a plain tr() inside a QObject class would find
        // QObject::tr(). The expected text is in the language of the row.
        QTRY_COMPARE(error->property("text").toString(), tovik::tr("xtream_api_wrong_username_password"));
        QTest::qWait(100);
        keepShot(*window, "xtream-sign-in-" + language);

        // The right password, with Enter in the field.
        QQuickItem *password = field(*window, "xtreamPassword");
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(password));
        // Emptied first, otherwise "pass" would be added to the "wrong" that is still in the
        // field.
        password->setProperty("text", QString());
        typeText(window, "pass");
        QTest::keyClick(window, Qt::Key_Return);

        // Waits up to 10 seconds, longer than the usual five of QTRY_COMPARE, as the sign-in has
        // to go to the provider and back.
        QTRY_COMPARE_WITH_TIMEOUT(router->page(), StartRouterState::Page::Home, 10000);
        QTRY_COMPARE(Navigator::instance().depth(), 1);
        QCOMPARE(router->account()->name, "Living room");
        // Asks a separate UserDataStore object, which shows that the account was stored as the
        // active one and is not just held by the router.
        QCOMPARE(UserDataStore().activeAccount()->id, router->account()->id);
        // The home screen of the new account, over its repository.
        QQuickItem *home = nullptr;
        // The condition is evaluated again on each try, so `home` is assigned anew until the item
        // exists; the inner parentheses mark the assignment as intended.
        QTRY_VERIFY((home = window->findChild<QQuickItem *>("homeScreen")));
        QCOMPARE(home->property("repository").value<QObject *>(), router->repository());
    }

    void theDeviceIdCanBeSelectedAndCopied()
    {
        // The translator may still be on Arabic from the test before, and the text expected below
        // is the English one.
        Translator::instance().setLanguage("en");
        // Stored before the window opens, so the page shows a known id instead of a new one.
        m_stores.secure.values.insert("device_id", "fedcba9876543210fedcba9876543210");
        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);
        QQuickItem *tile = nullptr;
        // A tile without a width has not been laid out yet, and a click on its centre would miss.
        QTRY_VERIFY((tile = findItem(window->contentItem(), "tile_deviceId")) && tile->width() > 0);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tile));
        QQuickItem *id = nullptr;
        QTRY_VERIFY((id = window->findChild<QQuickItem *>("deviceIdText")));
        auto *pages = window->findChild<QQuickItem *>("pages");
        // The page can still be moving while "pages" is busy, and the click position is taken from
        // where the text is now.
        QTRY_VERIFY(!pages->property("busy").toBool());

        // Emptied so that text copied earlier cannot satisfy the comparison below.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(id));
        QTRY_VERIFY(id->hasActiveFocus());
        // Select all and copy take the whole line, so the "ID - " in front of the 32 digits is
        // part of the expected text.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), "ID - fedcba9876543210fedcba9876543210");
        // The navigator outlives this window, so the page is closed here to leave depth 1 for the
        // next test.
        Navigator::instance().closeToFirst();
        QTRY_COMPARE(Navigator::instance().depth(), 1);
    }

    void anAccountSavedAfterItsPageClosedIsPickedUpOnReturn()
    {
        Translator::instance().setLanguage("en");
        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);
        QTRY_VERIFY(window->findChild<QQuickItem *>("addAccountLauncher"));
        StartRouterState *router = test::routerOf(*window);
        QTest::qWait(300);

        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(findItem(window->contentItem(), "tile_oneStream")));
        QTRY_COMPARE(Navigator::instance().depth(), 2);
        QTest::qWait(800);  // the push transition
        // The sign-in ends while the viewer is leaving: saved and active, but
        // the page is no longer there to hand it on.
        Profile late;
        // The same server, user name and password that the sign-in test ends with, but built by
        // hand, so no page has a result to give.
        late.id = newAccountId();
        late.name = "Late";
        late.kind = ProfileKind::xtream;
        late.server = QString::fromStdString(m_server.baseUrl());
        late.username = "user";
        late.password = "pass";
        // Writes to the store alone; the test tells the router nothing. Going back below therefore
        // has to make the router read the accounts again to find this one.
        UserDataStore().saveAndActivate(late);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(window->findChild<QQuickItem *>("signInBack")));

        QTRY_COMPARE(Navigator::instance().depth(), 1);
        QTRY_COMPARE(router->page(), StartRouterState::Page::Home);
        // The generated id shows that the router found exactly the account saved above.
        QCOMPARE(router->account()->id, late.id);
    }
};

QTEST_MAIN(SignInFlowTest)
#include "tst_sign_in_flow.moc"
