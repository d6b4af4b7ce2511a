/*
 * Submits the sign-in form's state against a fake provider and watches three things: the state's
 * busy flag and message, the page stack's closing value, and the accounts in the store. submit()
 * returns at once and the answer arrives through the event loop, so the tests wait with QTRY
 * macros or qWait before they look at the outcome. The fixture is started and stopped around each
 * test.
 */
#include "core/translator.h"
#include "screens/xtream_sign_in_screen_state.h"
#include "sign_in_fixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using namespace tovik;

class XtreamSignInScreenStateTest : public QObject {
    Q_OBJECT

    test::SignInFixture f;

private slots:
    void initTestCase() { test::SignInFixture::useEnglish(); }
    void init() { QVERIFY(f.start()); }
    void cleanup() { f.stop(); }

    void aGoodLoginClosesThePageWithTheSavedAccount()
    {
        XtreamSignInScreenState screen(*f.service, &f.pages);
        QVERIFY(!screen.passwordShown());
        // The spaces around the user name must not spoil the login.
        screen.submit("Den", " user ", "pass", f.serverAddress());
        // The event loop has not run since submit(), so the answer cannot have been handled yet
        // and the form must still be busy.
        QVERIFY(screen.busy());
        QVERIFY(screen.errorText().isEmpty());

        QTRY_COMPARE(f.pages.closedWith.size(), 1);
        const Profile saved = f.pages.closedWith[0].value<Profile>();
        QCOMPARE(saved.name, "Den");
        QCOMPARE(saved.kind, ProfileKind::xtream);
        QCOMPARE(f.store().activeAccount()->id, saved.id);
        QVERIFY(!screen.busy());
    }

    void aSecondSubmitWhileTheFirstRunsIsIgnored()
    {
        XtreamSignInScreenState screen(*f.service, &f.pages);
        screen.submit("", "user", "pass", f.serverAddress());
        screen.submit("", "user", "pass", f.serverAddress());  // Enter pressed twice
        QTRY_COMPARE(f.pages.closedWith.size(), 1);
        // QTRY_COMPARE stops at the first close. The extra 50 ms give a second one time to show
        // itself.
        QTest::qWait(50);
        QCOMPARE(f.pages.closedWith.size(), 1);
        QCOMPARE(f.server->requestCount(""), 1);
        QCOMPARE(f.store().loadAccounts().size(), 1);
    }

    void aRefusedLoginShowsItsMessageAndAllowsAnotherTry()
    {
        XtreamSignInScreenState screen(*f.service, &f.pages);
        QSignalSpy changed(&screen, &SignInFormState::changed);
        screen.submit("Den", "user", "not the password", f.serverAddress());
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(screen.errorText(), tovik::tr("xtream_api_wrong_username_password"));
        QVERIFY(!screen.errorText().contains("not the password"));
        QVERIFY(f.pages.closedWith.isEmpty());
        QVERIFY(f.store().loadAccounts().isEmpty());
        // One attempt changes the form at least twice, when it starts and when it ends; more
        // signals are allowed.
        QVERIFY(changed.size() >= 2);

        // A new attempt clears the old message at once.
        screen.submit("Den", "user", "pass", f.serverAddress());
        QVERIFY(screen.errorText().isEmpty());
        QTRY_COMPARE(f.pages.closedWith.size(), 1);
    }

    void aPageLeftDuringTheCheckDropsIt()
    {
        // The answer is held for 300 ms, so destroying the screen after 50 ms falls in the middle
        // of the check. The 600 ms wait that follows runs well past the time the answer would have
        // come.
        f.server->addFault({.match = "/player_api.php", .delayMs = 300});
        auto screen = std::make_unique<XtreamSignInScreenState>(*f.service, &f.pages);
        screen->submit("Den", "user", "pass", f.serverAddress());
        QTest::qWait(50);
        screen.reset();  // the viewer went back
        QTest::qWait(600);
        QVERIFY(f.pages.closedWith.isEmpty());
        QVERIFY(f.store().loadAccounts().isEmpty());
    }
};

QTEST_MAIN(XtreamSignInScreenStateTest)
#include "tst_xtream_sign_in_screen_state.moc"
