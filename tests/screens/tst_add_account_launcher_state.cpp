/*
 * Checks how an account travels between the launcher, the sign-in pages and the accounts screen,
 * with a recorder in place of real page navigation. A test opens a page through a state object,
 * ends that page with finish(), and looks at what comes out: an accountAdded signal or a page
 * closed with a profile. Results come back through the event loop, so the outcome is read only
 * after a wait. The column layout is tested on its own, with no pages at all.
 */
#include "data/profile.h"
#include "screens/add_account_launcher_state.h"
#include "screens/sign_in_navigation.h"
#include "sign_in_test_pages.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;

class AddAccountLauncherStateTest : public QObject {
    Q_OBJECT

private slots:
    void layoutFollowsTheAvailableWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("contentWidth");
        QTest::addColumn<double>("tileWidth");
        // A tile is half of what a gap of 22 leaves: (720 - 22) / 2 = 349, and at the cap (1080 -
        // 22) / 2 = 529. With one column the tile takes the whole content width.
        QTest::newRow("two columns from 720") << 720.0 << 2 << 720.0 << 349.0;
        QTest::newRow("one column below") << 719.0 << 1 << 719.0 << 719.0;
        QTest::newRow("narrow") << 300.0 << 1 << 300.0 << 300.0;
        QTest::newRow("at the widest") << 1080.0 << 2 << 1080.0 << 529.0;
        QTest::newRow("wide window stops at 1080") << 1900.0 << 2 << 1080.0 << 529.0;
    }
    void layoutFollowsTheAvailableWidth()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, contentWidth);
        QFETCH(double, tileWidth);
        const LauncherLayout layout = launcherLayout(width);
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.contentWidth, contentWidth);
        QCOMPARE(layout.tileWidth, tileWidth);

        // The cast gives the null a pointer type. No page is opened here, so the state needs no
        // navigation, and it must report the same numbers as the free function.
        AddAccountLauncherState state(static_cast<SignInPages *>(nullptr));
        state.setAvailableWidth(width);
        QCOMPARE(state.columns(), columns);
        QCOMPARE(state.tileWidth(), tileWidth);
    }

    void aSignInPageHandsOnOnlyAnAccount_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("handedOn");
        Profile profile;
        profile.id = "p1";
        QTest::newRow("closed with an account") << QVariant::fromValue(profile) << true;
        QTest::newRow("back button: no result") << QVariant() << false;
        // The text equals the profile's id, so only the type of the result tells it from an
        // account.
        QTest::newRow("something else") << QVariant(QStringLiteral("p1")) << false;
    }
    void aSignInPageHandsOnOnlyAnAccount()
    {
        QFETCH(QVariant, result);
        QFETCH(bool, handedOn);
        test::RecordingPages pages;
        AddAccountLauncherState state(&pages);
        QSignalSpy added(&state, &AddAccountLauncherState::accountAdded);

        state.openSignIn("xtream-sign-in", {{"flavour", "oneStream"}});
        QCOMPARE(pages.pushed.size(), 1);
        QCOMPARE(pages.pushed[0].first, "xtream-sign-in");
        QCOMPARE(pages.pushed[0].second.value("flavour"), "oneStream");
        pages.finish(result);
        // A fixed wait, because the rows that expect no signal would pass too early if the count
        // were read before the result arrived.
        QTest::qWait(20);  // the result arrives through the event loop
        QCOMPARE(added.size(), handedOn ? 1 : 0);
        if (handedOn)
            QCOMPARE(added[0][0].value<Profile>().id, "p1");
    }

    void aLauncherOpenedAsAPageClosesWithTheAccount()
    {
        test::RecordingPages pages;
        AddAccountLauncherState state(&pages);
        // With this set, the account becomes the result the launcher's own page closes with, and
        // the signal stays silent.
        state.setProperty("closesWithAccount", true);
        QSignalSpy added(&state, &AddAccountLauncherState::accountAdded);
        state.openSignIn("m3u-sign-in");
        Profile profile;
        profile.id = "p2";
        pages.finish(QVariant::fromValue(profile));
        QTRY_COMPARE(pages.closedWith.size(), 1);
        QCOMPARE(pages.closedWith[0].value<Profile>().id, "p2");
        QVERIFY(added.isEmpty());
    }

    void anAccountPickedFromASignInPageClosesThatPageWithIt()
    {
        test::RecordingPages pages;
        SignInNavigation navigation(&pages);
        navigation.pickNewAccount();
        QCOMPARE(pages.pushed.size(), 1);
        QCOMPARE(pages.pushed[0].first, "accounts");
        Profile picked;
        picked.id = "picked";
        pages.finish(QVariant::fromValue(picked));
        QTRY_COMPARE(pages.closedWith.size(), 1);
        QCOMPARE(pages.closedWith[0].value<Profile>().id, "picked");

        // The accounts screen left without a choice: the sign-in page stays.
        navigation.pickNewAccount();
        pages.finish();
        QTest::qWait(20);
        // Still 1 from the first half, so the empty result closed nothing more.
        QCOMPARE(pages.closedWith.size(), 1);
    }
};

QTEST_MAIN(AddAccountLauncherStateTest)
#include "tst_add_account_launcher_state.moc"
