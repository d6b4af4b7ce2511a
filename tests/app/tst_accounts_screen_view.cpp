// The accounts screen and the subscription page on the real window: the
// router shows the accounts when none is active, the keyboard switches and
// deletes (only after asking), and screenshots are kept in two languages.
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
#include "support/accessible_tree.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace tovik;

namespace {

using test::centreOf;
using test::findItem;

// QVERIFY returns from this helper alone, so a shot that cannot be kept marks the test as failed
// while the calling test runs on.
void keepShot(QQuickWindow &window, const QString &name)
{
    QVERIFY(test::keepShot(window, ARTIFACTS_DIR, name));
}

// Tab until `name` has the focus; false when it never does.
bool tabTo(QQuickWindow *window, const QString &name)
{
    // Thirty presses bound the search, so a name outside the Tab round ends in false and not in an
    // endless loop. The check follows each press, so an item that already has the focus is found
    // only once Tab comes round to it again.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *focused = window->activeFocusItem();
        if (focused && focused->objectName() == name)
            return true;
    }
    return false;
}

}  // namespace

// Each test saves its accounts first and then opens its own root and window over them, so the page
// the router starts on follows from what was stored. Navigator and Translator are shared by the
// whole process: each test sets its language at the start, and those that open a further page come
// back to depth 1.
class AccountsScreenViewTest : public QObject {
    Q_OBJECT

    test::FreshAppStores m_stores;
    // Started once for all tests; saved() reads its address, so it must be running before the
    // first account is made.
    fake::FakeProviderServer m_server;

    // Stores an account without making it the active one. The order of the calls decides the
    // cards: the ids "1", "2" and "3" saved in turn become account_0, account_1 and account_2.
    Profile saved(const QString &id, const QString &name)
    {
        Profile profile;
        profile.id = id;
        profile.name = name;
        profile.kind = ProfileKind::xtream;
        profile.server = QString::fromStdString(m_server.baseUrl());
        profile.username = "user";
        profile.password = "pass";
        UserDataStore().saveAccount(profile);
        return profile;
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, so the tests below need no check
        // of their own.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the test X server");
        // Set before any window opens, so that standard data paths looked up later lie in the
        // folder of the test stores and not in the user's own.
        qputenv("XDG_DATA_HOME", m_stores.dir.filePath("data").toUtf8());
        QVERIFY(m_server.start());
    }

    // Runs before each data row too, so the Arabic row does not meet the accounts the English row
    // left behind.
    void init() { m_stores.reset(); }

    void theKeyboardDeletesAfterAskingAndSwitches_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void theKeyboardDeletesAfterAskingAndSwitches()
    {
        QFETCH(QString, language);
        Translator::instance().setLanguage(language);
        saved("1", "Living room");
        saved("2", "Kitchen");
        saved("3", QString());  // shows as a playlist account

        // The engine is declared after the root, so it is destroyed first, while the root it was
        // opened with still exists.
        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);
        StartRouterState *router = test::routerOf(*window);
        QVERIFY(router);
        // Accounts saved, none active: the accounts screen.
        QTRY_COMPARE(router->page(), StartRouterState::Page::Accounts);
        QTRY_VERIFY(findItem(window->contentItem(), "account_2"));
        QCOMPARE(findItem(window->contentItem(), "account_2")->property("name").toString(),
                 tovik::tr("profiles_m3u_account"));
        QTest::qWait(300);
        keepShot(*window, "accounts-" + language);

        // Every control is named and Tab reaches the cards in reading order (read round from back:
        // the keys start on the first card).
        const QList<test::AccessibleNode> nodes = test::accessibleNodes(window);
        // The helper returns the faults as text, so an empty string means that no control lacks a
        // name.
        QCOMPARE(test::unnamedControls(nodes), QString());
        QTRY_COMPARE(window->activeFocusItem()->objectName(), QStringLiteral("account_0"));
        const QStringList round = test::tabOrder(window);
        // Turns the round so that it starts at the back button: [Kitchen, back, add, Living room,
        // delete] has it at 1 and becomes [back, add, Living room, delete, Kitchen]. If back is
        // missing, indexOf gives -1, the maximum makes it 0 and the round stays as it is; the loop
        // below then fails on the first name.
        const qsizetype back = std::max<qsizetype>(0, round.indexOf(tovik::tr("common_back")));
        const QStringList order = round.mid(back) + round.mid(0, back);
        const QStringList wanted{tovik::tr("common_back"), tovik::tr("common_add_account"), "Living room",
                                 tovik::tr("delete_account"), "Kitchen"};
        // The wanted names must come in this order, but other stops may lie between them. Each
        // search starts after the last hit, so the delete button found is the one that follows
        // "Living room", though every card has its own. A missing name gives -1, which is never
        // greater than `at`, not even at the start.
        qsizetype at = -1;
        for (const QString &name : wanted) {
            const qsizetype found = order.indexOf(name, at + 1);
            QVERIFY2(found > at, qPrintable(order.join(" | ")));
            at = found;
        }

        // Enter on the bin of "Kitchen" asks first; Escape keeps the account.
        auto *kitchen = findItem(window->contentItem(), "account_1");
        // Searched inside the card, since the bins of all cards share one object name.
        QQuickItem *bin = findItem(kitchen, "accountDelete");
        const QPoint onPage = centreOf(findItem(window->contentItem(), "accountsAdd"));
        // Measured before the question opens, as the reference for the dimming check: a grey value
        // of 200 here must fall below 120 there.
        const int pageLight = qGray(window->grabWindow().pixel(onPage));
        bin->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *confirm = findItem(window->contentItem(), "confirmButton");
        // The button is looked up once and only its visibility is waited for; testing the pointer
        // first turns a missing button into a failure and not a crash.
        QTRY_VERIFY(confirm && confirm->isVisible());
        QTest::qWait(300);
        keepShot(*window, "accounts-delete-" + language);
        // The question dims the page behind it.
        QVERIFY(qGray(window->grabWindow().pixel(onPage)) < pageLight * 0.6);
        QTest::keyClick(window, Qt::Key_Escape);
        // The question is hidden and not destroyed, which is why the same pointer serves again
        // when the bin is pressed a second time.
        QTRY_VERIFY(!confirm->isVisible());
        QCOMPARE(UserDataStore().loadAccounts().size(), 3);

        // Asked again and confirmed: gone, the router stays on the accounts.
        bin->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(confirm->isVisible());
        // The click goes to the centre as it is at that moment, so the button has to be at rest by
        // then.
        QTest::qWait(300);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(confirm));
        QTRY_COMPARE(UserDataStore().loadAccounts().size(), 2);
        // The password is kept apart from the account and has to go with it. The key uses the
        // account's id, "2" for "Kitchen", and not the index 1 of its card.
        QVERIFY(!m_stores.secure.values.contains(passwordKey("2")));
        // With two accounts left the cards are numbered 0 and 1, so the highest index disappears
        // whichever account was deleted. The pointers to the old card and its bin are not used
        // from here on.
        QTRY_VERIFY(!findItem(window->contentItem(), "account_2"));
        QCOMPARE(router->page(), StartRouterState::Page::Accounts);

        // Enter on a card makes it the account.
        QVERIFY(tabTo(window, "account_0"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(router->page(), StartRouterState::Page::Home);
        QCOMPARE(router->account()->id, "1");
        // The choice must be stored and not just held by the router, so it is read back through a
        // new store.
        QCOMPARE(UserDataStore().activeAccountId(), std::optional<QString>("1"));

        // The subscription page of that account, as the fake provider states it.
        Navigator::instance().push(QString(route::subscription),
                                   {{"repository", QVariant::fromValue<CatalogRepository *>(router->repository())}});
        QTRY_VERIFY(window->findChild<QQuickItem *>("subscriptionScreen"));
        auto *status = window->findChild<QQuickItem *>("subscriptionStatus");
        QVERIFY(status);
        // The state comes from the provider's answer, hence a longer limit than the 5 seconds
        // QTRY_COMPARE allows.
        QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), tovik::tr("subscription_active"), 10000);
        QTest::qWait(800);  // the push transition
        keepShot(*window, "subscription-" + language);
        // Navigator outlives this window, so the page is taken off before the engine and root are
        // destroyed, and the next test starts from depth 1 again.
        Navigator::instance().closeToFirst();
        QTRY_COMPARE(Navigator::instance().depth(), 1);
    }

    // The launcher opened from the accounts screen closes by its button,
    // Escape or Alt+Left, back to the accounts.
    void theLauncherOpenedFromAccountsHasAWayBack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("button") << "button";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Alt+Left") << "Alt+Left";
    }
    void theLauncherOpenedFromAccountsHasAWayBack()
    {
        QFETCH(QString, way);
        Translator::instance().setLanguage("en");
        saved("1", "Only");
        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);
        QQuickItem *add = nullptr;
        // The assignment sits inside the macro so that the lookup is repeated on each try until
        // the button exists.
        QTRY_VERIFY((add = findItem(window->contentItem(), "accountsAdd")));
        QTest::qWait(300);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(add));
        QTRY_COMPARE(Navigator::instance().depth(), 2);
        auto *pages = window->findChild<QQuickItem *>("pages");
        // The way back is tried only after the transition to the launcher has ended, so the key or
        // click meets a settled page.
        QTRY_VERIFY(!pages->property("busy").toBool());
        QQuickItem *back = findItem(window->contentItem(), "launcherBack");
        QVERIFY(back && back->isVisible());
        if (way == "button")
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(back));
        else if (way == "Escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(Navigator::instance().depth(), 1);
        QVERIFY(findItem(window->contentItem(), "accountsScreen"));
        // Leaving the launcher adds and removes nothing.
        QCOMPARE(UserDataStore().loadAccounts().size(), 1);
    }

    void theHubsProfileTileOpensTheAccountsSubscription()
    {
        Translator::instance().setLanguage("en");
        saved("1", "Living room");
        // Set before the window opens: with an active account the router starts on Home, where
        // otherwise it would show the accounts.
        UserDataStore().setActiveAccountId("1");

        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);
        StartRouterState *router = test::routerOf(*window);
        QVERIFY(router);
        QTRY_COMPARE(router->page(), StartRouterState::Page::Home);

        Navigator::instance().push(QString(route::settings),
                                   {{"repository", QVariant::fromValue<CatalogRepository *>(router->repository())}});
        QQuickItem *tile = nullptr;
        // Looked up anew on each try; && keeps isVisible() from being called while the tile is
        // still null.
        QTRY_VERIFY((tile = findItem(window->contentItem(), "hubTile9")) && tile->isVisible());
        QCOMPARE(tile->property("title").toString(), tovik::tr("settings_profile"));
        QTest::qWait(800);  // the push transition
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tile));
        QTRY_VERIFY(window->findChild<QQuickItem *>("subscriptionScreen"));
        auto *status = window->findChild<QQuickItem *>("subscriptionStatus");
        QVERIFY(status);
        QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), tovik::tr("subscription_active"), 10000);
        QTest::qWait(800);  // the push transition
        keepShot(*window, "subscription-from-settings");
        Navigator::instance().closeToFirst();
        QTRY_COMPARE(Navigator::instance().depth(), 1);
    }

    void deletingTheLastAccountShowsTheLauncher()
    {
        Translator::instance().setLanguage("en");
        saved("1", "Only");
        RootApp root(Navigator::instance(), WindowModes::instance());
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::openAppWindow(root, engine);
        QVERIFY(window);
        StartRouterState *router = test::routerOf(*window);
        QTRY_VERIFY(findItem(window->contentItem(), "account_0"));
        QTest::qWait(300);

        // The inner search picks the card and the outer one the bin within it.
        QTest::mouseClick(window, Qt::LeftButton, {},
                          centreOf(findItem(findItem(window->contentItem(), "account_0"), "accountDelete")));
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = findItem(window->contentItem(), "confirmButton")) && confirm->isVisible());
        QTest::qWait(300);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(confirm));
        // Deleting one of three accounts leaves the router on the accounts page; with none left it
        // moves on to adding one.
        QTRY_COMPARE(router->page(), StartRouterState::Page::AddAccount);
        QVERIFY(UserDataStore().loadAccounts().isEmpty());
    }
};

// Creates the application object before the test object, so the stores and the server held as
// members are built with it in place.
QTEST_MAIN(AccountsScreenViewTest)
#include "tst_accounts_screen_view.moc"
