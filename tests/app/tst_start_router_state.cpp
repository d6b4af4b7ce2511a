/*
 * Checks which start page the router picks from loading, consent and accounts, and what happens to
 * the repository and the pages above when the account changes. A test first prepares the fake
 * profiles and the stored consent, then calls start(), which builds the router, shows it in a
 * small QML stack and attaches that stack to the navigator. The profiles are read asynchronously,
 * so the tests wait for the first page. The fake repositories record what was made and disposed,
 * which shows whether an account change replaced the repository or kept it. The last table calls
 * the choosing function directly.
 */
#include "app/navigator.h"
#include "app/root_app.h"
#include "app/start_router_state.h"
#include "app_test_support.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace tovik;
using Page = StartRouterState::Page;

namespace {

// The router with test pages in place of the account screens.
const QByteArray kRouterStack = R"(
import QtQuick
import QtQuick.Controls
import Tovik.App
StackView {
    id: stack
    required property StartRouterState routerState
    pushEnter: null; pushExit: null; popEnter: null; popExit: null
    initialItem: StartRouter {
        routerState: stack.routerState
        consentPage: Component { Item { objectName: "consent" } }
        homePage: Component { Item { objectName: "home" } }
        addAccountPage: Component { Item { objectName: "launcher" } }
        accountsPage: Component { Item { objectName: "accounts" } }
    }
}
)";

}  // namespace

// The members depend on one another: the stack shows the router, and the router uses the navigator
// and both fakes. The pointers are declared so that even without cleanup() the stack would go
// first and the engine last.
class StartRouterTest : public QObject {
    Q_OBJECT

    test::TestSettings m_settings;
    std::unique_ptr<QQmlEngine> m_engine;
    // Shared with the running router: a test may change it after start(), and the router's next
    // read sees the change.
    test::FakeProfileSource m_profiles;
    // `made` counts the repositories created and `disposed` lists the serial numbers of those
    // given up, in order.
    test::FakeRepositories m_repositories;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<StartRouterState> m_router;
    std::unique_ptr<QQuickItem> m_stack;

    // Zero or less counts as no consent, as the table at the end shows. The value is stored as a
    // qint64, the type the choosing function is tested with.
    void setConsent(qint64 version)
    {
        SettingsService::instance().setValue(setting::consentVersion, QVariant::fromValue(version));
    }

    // Profiles, `hold`, consent and start screen must be set before this call, because the router
    // begins reading as it starts.
    void start()
    {
        m_router = std::make_unique<StartRouterState>(m_profiles, m_repositories, *m_navigator);
        QQmlComponent component(m_engine.get());
        component.setData(kRouterStack, QUrl("qrc:/router-test.qml"));
        // routerState is a required property, so it has to be given at creation; setting it
        // afterwards would be too late. The caller owns the created root, hence the unique_ptr.
        m_stack.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{"routerState", QVariant::fromValue(m_router.get())}})));
        // Fails with the QML error text, but returns from start() alone; the test function itself
        // goes on.
        QVERIFY2(m_stack, qPrintable(component.errorString()));
        // Comes after the null check because the navigator works on this stack from here on: its
        // depth is the number of pages the tests count.
        m_navigator->attach(m_stack.get());
    }

    // The page sits in the "item" property of the "routerPage" loader. Null means that there is no
    // loader or that it has loaded nothing.
    QQuickItem *shownPage() const
    {
        auto *loader = m_stack->findChild<QQuickItem *>("routerPage");
        return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
    }
    // An empty name means no page, so a comparison fails with a readable message instead of using
    // a null pointer.
    QString shownName() const
    {
        QQuickItem *page = shownPage();
        return page ? page->objectName() : QString();
    }

    // Replaces the whole list. Without an activeId the accounts are saved but none is active, the
    // case that leads to the accounts screen.
    void saveProfiles(const QStringList &ids, const QString &activeId = {})
    {
        m_profiles.profiles.clear();
        for (const QString &id : ids)
            m_profiles.profiles.append(test::testProfile(id));
        m_profiles.activeId = activeId;
    }

    // The accounts screen opened over the home screen closes with `chosen`.
    void switchAccountTo(const std::optional<Profile> &chosen)
    {
        // Needs depth 1 at the start. The close has to wait for the accounts screen, since it is
        // that page's result which carries the choice; an invalid QVariant stands for nothing
        // chosen.
        m_router->switchAccount();
        QTRY_COMPARE(m_navigator->depth(), 2);
        m_navigator->close(chosen ? QVariant::fromValue(*chosen) : QVariant());
    }

private slots:
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        // The import path must be known before start() compiles the QML, which imports Tovik.App.
        test::addAppImportPath(*m_engine);
        m_navigator = std::make_unique<Navigator>();
        addAppRoutes(*m_navigator);
        // Clears lists, counters and a `hold` that an earlier test left on, so expected counts
        // such as `made` being 1 start from zero.
        m_profiles = {};
        m_repositories = {};
        // Consent is given by default, so that a test about accounts does not end on the consent
        // page; the consent tests set it back to 0.
        setConsent(1);
    }

    // The start screen is put back because its test leaves the last row's value, "series", which
    // would open a second page in the tests that follow. The stack goes before the router it
    // shows, and the engine last. A test may have reset some of these already; a second reset does
    // nothing.
    void cleanup()
    {
        SettingsService::instance().setValue(setting::startScreen, QStringLiteral("home"));
        m_stack.reset();
        m_router.reset();
        m_navigator.reset();
        m_engine.reset();
    }

    void firstStartShowsLoadingThenConsentThenTheLauncher()
    {
        setConsent(0);
        // Holds the read back, so the loading page can be checked without racing the answer.
        m_profiles.hold = true;
        start();
        QCOMPARE(m_router->page(), Page::Loading);
        QCOMPARE(shownName(), QString("loadingPage"));

        m_profiles.release();
        QTRY_COMPARE(shownName(), QString("consent"));

        // consentAccepted() carries no version, so the new one is stored first. The page is then
        // compared without waiting: it changes within the call.
        setConsent(1);
        m_router->consentAccepted();
        QCOMPARE(shownName(), QString("launcher"));
        QVERIFY(!m_router->loading());
    }

    void consentComesFirstEvenWithAnActiveAccount()
    {
        setConsent(0);
        saveProfiles({"1"}, "1");
        start();
        QTRY_COMPARE(shownName(), QString("consent"));
        setConsent(1);
        m_router->consentAccepted();
        QCOMPARE(shownName(), QString("home"));
    }

    void savedAccountsWithoutAnActiveOneShowTheAccountsScreen()
    {
        saveProfiles({"1", "2"});
        start();
        QTRY_COMPARE(shownName(), QString("accounts"));
        QVERIFY(m_router->hasAccounts());
        // Without an active account there is nothing to make a repository for.
        QCOMPARE(m_repositories.made, 0);
    }

    void anActiveAccountGetsTheHomeScreenWithANewRepository()
    {
        saveProfiles({"1", "2"}, "2");
        start();
        QTRY_COMPARE(shownName(), QString("home"));
        QCOMPARE(m_router->account()->id, QString("2"));
        // One repository for two saved accounts: it belongs to the active account alone, and its
        // object name carries that account's id.
        QCOMPARE(m_repositories.made, 1);
        QCOMPARE(m_router->repository()->objectName(), QString("2"));
    }

    void anAccountAddedFromTheLauncherBecomesActiveAndClosesThePagesAbove()
    {
        start();
        QTRY_COMPARE(shownName(), QString("launcher"));
        // Two pages above the router, so that closing just the top one would leave depth 2 and
        // fail.
        m_navigator->push(route::accounts);
        m_navigator->push(route::accounts);
        QCOMPARE(m_navigator->depth(), 3);

        // Account "7" is not in the fake profiles; the router takes it from the value it is
        // handed.
        m_router->selectAccount(QVariant::fromValue(test::testProfile("7")));
        QCOMPARE(shownName(), QString("home"));
        QCOMPARE(m_router->account()->id, QString("7"));
        QCOMPARE(m_navigator->depth(), 1);
    }

    void pickingAnotherAccountReplacesTheRepositoryAndTheHomeScreen()
    {
        saveProfiles({"1", "2"}, "1");
        start();
        QTRY_COMPARE(shownName(), QString("home"));
        // The serial number is kept instead of the pointer, because the old repository is gone
        // after the switch.
        const int oldRepository = test::FakeRepositories::serialOf(m_router->repository());
        // A QPointer turns null when its item is destroyed, which is how the replaced home screen
        // is noticed.
        QPointer<QQuickItem> oldHome = shownPage();

        switchAccountTo(test::testProfile("2"));
        QTRY_COMPARE(m_router->account()->id, QString("2"));
        QCOMPARE(m_repositories.disposed, QList<int>{oldRepository});
        QCOMPARE(m_repositories.made, 2);
        const int newRepository = test::FakeRepositories::serialOf(m_router->repository());
        QCOMPARE(m_router->repository()->objectName(), QString("2"));
        QCOMPARE(shownName(), QString("home"));
        QTRY_VERIFY(!oldHome);  // a fresh home screen for the new account
        QCOMPARE(m_navigator->depth(), 1);

        // The router's end disposes the current one; the old one stays disposed once.
        m_stack.reset();
        m_router.reset();
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m_repositories.disposed, (QList<int>{oldRepository, newRepository}));
    }

    void theOpeningScreenOpensOverTheHomeScreenOfAChosenAccount_data()
    {
        QTest::addColumn<QString>("startScreen");
        QTest::newRow("home") << "home";
        QTest::newRow("live") << "live";
        QTest::newRow("movies") << "movies";
        QTest::newRow("series") << "series";
    }
    void theOpeningScreenOpensOverTheHomeScreenOfAChosenAccount()
    {
        QFETCH(QString, startScreen);
        QTemporaryDir dir;
        const QString page = dir.filePath("Catalog.qml");
        // A small page with the two properties the route passes, so that a test can read back what
        // it was given.
        test::writeFile(page, "import QtQuick\nItem { property QtObject repository; property string mode }\n");
        m_navigator->addRoute({route::catalog,
                               QUrl::fromLocalFile(page),
                               {{"repository", QMetaType::fromType<CatalogRepository *>(), true},
                                {"mode", QMetaType::fromType<QString>(), true}}});
        // Stored before start(), as the router opens the chosen screen once the account is known.
        SettingsService::instance().setValue(setting::startScreen, startScreen);
        // "home" needs no page of its own, so depth stays 1; "live", "movies" and "series" each
        // add the catalog page, which makes 2.
        const int pages = startScreen == QLatin1String("home") ? 1 : 2;
        // Valid only with a page above the home screen. It reads the current repository at each
        // call, so after the switch it compares with the one of account "2", not of account "1".
        const auto opened = [&] {
            auto *top = m_stack->property("currentItem").value<QQuickItem *>();
            QCOMPARE(top->property("mode").toString(), startScreen);
            QCOMPARE(top->property("repository").value<QObject *>(), m_router->repository());
        };

        // At start, with the saved active account.
        saveProfiles({"1", "2"}, "1");
        start();
        QTRY_COMPARE(shownName(), QString("home"));
        QTRY_COMPARE(m_navigator->depth(), pages);
        if (pages == 2)
            opened();
        // Reading the same account again opens nothing more.
        m_navigator->closeToFirst();
        m_router->reload();
        // That nothing opens cannot be waited for, so a page opened by mistake gets 20 ms to
        // appear before the depth is compared.
        QTest::qWait(20);
        QCOMPARE(m_navigator->depth(), 1);

        // After another account is chosen.
        switchAccountTo(test::testProfile("2"));
        QTRY_COMPARE(m_router->account()->id, QString("2"));
        QTRY_COMPARE(m_navigator->depth(), pages);
        if (pages == 2)
            opened();
    }

    void pickingNothingReadsTheAccountsAgain()
    {
        saveProfiles({"1", "2"}, "1");
        start();
        QTRY_COMPARE(shownName(), QString("home"));
        const int repository = test::FakeRepositories::serialOf(m_router->repository());
        QPointer<QQuickItem> home = shownPage();

        m_profiles.activeId = "2";  // made active on the accounts screen
        switchAccountTo(std::nullopt);
        // The first read was at start; the second follows from closing the accounts screen without
        // a choice.
        QTRY_COMPARE(m_profiles.reads, 2);
        QTRY_COMPARE(m_router->account()->id, QString("2"));
        QCOMPARE(m_repositories.disposed, QList<int>{repository});
        QTRY_VERIFY(!home);
    }

    void choosingTheActiveAccountKeepsItsRepositoryAndHomeScreen()
    {
        saveProfiles({"1"}, "1");
        start();
        QTRY_COMPARE(shownName(), QString("home"));
        // Plain pointers will do here, because both objects are expected to survive and are
        // compared by identity.
        QObject *repository = m_router->repository();
        QQuickItem *home = shownPage();

        switchAccountTo(test::testProfile("1"));
        QTRY_COMPARE(m_navigator->depth(), 1);
        // Lets events that are already queued run, so a late replacement would show up in the
        // checks below.
        QTest::qWait(0);
        QCOMPARE(m_router->repository(), repository);
        QCOMPARE(shownPage(), home);
        QCOMPARE(m_repositories.made, 1);
        QVERIFY(m_repositories.disposed.isEmpty());
    }

    void aRouterThatIsGoneIgnoresAPendingRead()
    {
        saveProfiles({"1"}, "1");
        m_profiles.hold = true;
        start();
        // The router goes while its read is still held. The answer released afterwards must not
        // reach it; a repository made then would show in `made`.
        m_stack.reset();
        m_router.reset();
        m_profiles.release();
        QTest::qWait(10);
        QCOMPARE(m_repositories.made, 0);
    }

    void theFirstMatchWins_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<qint64>("consent");
        QTest::addColumn<bool>("accountAndRepository");
        QTest::addColumn<bool>("hasAccounts");
        QTest::addColumn<Page>("page");
        // The first rows also meet later conditions, which is what tests the order: here loading
        // is true, consent is 0 and an account exists, and loading still wins.
        QTest::newRow("loading before all") << true << qint64(0) << true << true << Page::Loading;
        QTest::newRow("no consent") << false << qint64(0) << true << true << Page::Consent;
        QTest::newRow("negative consent") << false << qint64(-1) << true << true << Page::Consent;
        QTest::newRow("home") << false << qint64(1) << true << true << Page::Home;
        QTest::newRow("launcher") << false << qint64(1) << false << false << Page::AddAccount;
        // Consent 2 passes as well as 1. With no active account, saved accounts lead to the
        // accounts screen, and none at all to the launcher in the row above.
        QTest::newRow("accounts") << false << qint64(2) << false << true << Page::Accounts;
    }

    void theFirstMatchWins()
    {
        QFETCH(bool, loading);
        QFETCH(qint64, consent);
        QFETCH(bool, accountAndRepository);
        QFETCH(bool, hasAccounts);
        QFETCH(Page, page);
        QCOMPARE(chooseStartPage(loading, consent, accountAndRepository, hasAccounts), page);
    }
};

QTEST_MAIN(StartRouterTest)
#include "tst_start_router_state.moc"
