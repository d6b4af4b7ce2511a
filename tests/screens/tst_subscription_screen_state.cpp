/*
 * Checks what the subscription page's state shows for an account, using a fake provider on this
 * machine and a clock held at one moment. Most tests prepare the provider's answer, build a
 * repository over a profile and pass it to shown(), which returns the state once loading has
 * ended. The texts are then compared with the answer, with the saved profile, or with "unknown"
 * when neither can tell. The last two tables call the helpers for remaining days and status words
 * directly, without a provider.
 */
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "screens/subscription_screen_state.h"
#include "screens/subscription_texts.h"
#include "sign_in_fixture.h"
#include "support/fake_clock.h"
#include "support/test_support.h"

#include <QJsonObject>
#include <QtTest>

using namespace tovik;

namespace {

QString text(const char *key)
{
    return tovik::tr(QString::fromLatin1(key));
}

// Noon local time lies far from both midnights, so turning the seconds back into a local date
// gives the same day even if the clock shifts by an hour.
qint64 secondsAt(const QDate &date)
{
    return QDateTime(date, QTime(12, 0)).toSecsSinceEpoch();
}

}  // namespace

class SubscriptionScreenStateTest : public QObject {
    Q_OBJECT

    test::SignInFixture m_fixture;
    // Day counts are measured from this date: 14 May is 10 days away, and 3 June is 30, made of 27
    // days left in May and 3 in June.
    test::FakeClock m_clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0))};

    // Reads the server address from the fixture, so call it only after init() has started that.
    // Name, user name and end date are also what the page falls back to when the provider leaves
    // them out.
    Profile xtream() const
    {
        Profile profile;
        profile.id = "1";
        profile.name = "Living room";
        profile.kind = ProfileKind::xtream;
        profile.server = m_fixture.serverAddress();
        profile.username = "user";
        profile.password = "pass";
        profile.expiresAt = secondsAt(QDate(2026, 6, 3));
        return profile;
    }

    // The page over a repository of `profile`, once its request has ended.
    std::unique_ptr<SubscriptionScreenState> shown(CatalogRepository &repository)
    {
        // The state is handed a plain pointer to the repository, so the repository has to outlive
        // it. The tests declare the repository first, which destroys it last.
        auto state = std::make_unique<SubscriptionScreenState>(*m_fixture.settings, m_clock);
        state->setRepository(&repository);
        // QTRY_VERIFY leaves with a bare return on failure, which would not compile in a function
        // that returns a pointer, hence the lambda around it. After a timeout the test is marked
        // as failed, but the state is still returned and the caller goes on.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 20000); }();
        return state;
    }

private slots:
    void initTestCase() { test::SignInFixture::useEnglish(); }
    // Qt runs init() and cleanup() around each data row as well as each plain test, so the fixture
    // is stopped and started between the rows of a table too.
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.stop(); }

    void theProvidersAnswerIsShown()
    {
        // The empty action name stands for the account request. The body mixes forms on purpose:
        // the status is padded and in capitals, exp_date and max_connections are strings, while
        // created_at and active_cons are numbers. Both forms have to be read.
        m_fixture.server->setActionBody("",
                                        R"({"user_info":{"auth":1,"username":"viewer","status":" BANNED ","exp_date":")"
                                            + std::to_string(secondsAt(QDate(2026, 5, 14)))
                                            + R"(","created_at":1650000000,)"
                                              R"("active_cons":3,"max_connections":"4"}})");
        CatalogRepository repository(xtream(), {m_fixture.settings.get()});
        auto state = shown(repository);
        QCOMPARE(state->errorText(), QString());
        QVERIFY(!state->playlistAccount());
        QCOMPARE(state->accountName(), "Living room");
        QCOMPARE(state->statusText(), text("subscription_banned"));
        QVERIFY(!state->statusActive());
        QCOMPARE(state->username(), "viewer");
        QCOMPARE(test::withoutDirectionMarks(state->expiresText()), "May 14, 2026");
        QCOMPARE(state->daysLeft(), "10 days");
        QCOMPARE(state->activeConnections(), "3");
        QCOMPARE(state->connectionsAllowed(), "4");
        // The expected text is computed, not written out, because the day depends on the time
        // zone: 1650000000 is 05:20 UTC on 15 April 2022, which is still 14 April six hours
        // further west.
        QCOMPARE(state->createdText(), dateText(QDateTime::fromSecsSinceEpoch(1650000000)));
        QCOMPARE(m_fixture.server->requestCount(""), 1);
    }

    void missingFieldsFallBackToTheSavedAccount()
    {
        m_fixture.server->setActionBody("", R"({"user_info":{"auth":1}})");
        Profile profile = xtream();
        // With no name saved either, the heading falls back to "IPTV".
        profile.name.clear();
        CatalogRepository repository(profile, {m_fixture.settings.get()});
        auto state = shown(repository);
        QCOMPARE(state->accountName(), "IPTV");
        // A provider that accepts the login but sends no status is taken to mean an active
        // account, and missing connection figures become 1. Compare the failed request below,
        // where the same fields read "unknown".
        QCOMPARE(state->statusText(), text("subscription_active"));
        QVERIFY(state->statusActive());
        QCOMPARE(state->username(), "user");
        QCOMPARE(test::withoutDirectionMarks(state->expiresText()), "Jun 3, 2026");
        QCOMPARE(state->daysLeft(), "30 days");
        QCOMPARE(state->activeConnections(), "1");
        QCOMPARE(state->connectionsAllowed(), "1");
        QCOMPARE(state->createdText(), text("unknown"));
    }

    void aFailedRequestShowsItsMessageAndNoInventedFigures_data()
    {
        QTest::addColumn<int>("status");
        // Chooses how the failure is made; the status column is used only by rows where this is
        // false.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused login") << 0 << true << text("xtream_api_wrong_username_password");
        QTest::newRow("server error") << 503 << false << text("xtream_api_something_temporarily_wrong_at_provider");
    }
    void aFailedRequestShowsItsMessageAndNoInventedFigures()
    {
        QFETCH(int, status);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        // A refused login is an ordinary answer whose auth is 0, while the server error is an HTTP
        // status put on the request itself. The two take different paths to errorText().
        if (refused)
            m_fixture.server->setActionBody("", R"({"user_info":{"auth":0}})");
        else
            m_fixture.server->addFault({.match = "/player_api.php", .status = status});
        Profile profile = xtream();
        // A password unlike any ordinary word keeps the check below meaningful: the usual "pass"
        // would also be found inside the word "password" in a message.
        profile.password = "Zq7-secret";
        CatalogRepository repository(profile, {m_fixture.settings.get()});
        auto state = shown(repository);
        QCOMPARE(state->errorText(), message);
        QVERIFY(!state->errorText().contains(profile.password));
        QCOMPARE(state->statusText(), text("unknown"));
        QVERIFY(!state->statusActive());
        QCOMPARE(state->activeConnections(), text("unknown"));
        QCOMPARE(state->connectionsAllowed(), text("unknown"));
        QCOMPARE(state->createdText(), text("unknown"));
        // The end date the account was saved with is still known.
        QCOMPARE(test::withoutDirectionMarks(state->expiresText()), "Jun 3, 2026");
        QCOMPARE(state->username(), "user");
    }

    void aPlaylistAccountHasNoSubscriptionAndAsksNothing()
    {
        Profile profile;
        profile.id = "2";
        profile.kind = ProfileKind::m3uUrl;
        // The list's address points at the running fake server, so a request for it would arrive
        // there.
        profile.m3uUrl = m_fixture.serverAddress() + "/playlist.m3u";
        CatalogRepository repository(profile, {m_fixture.settings.get()});
        auto state = shown(repository);
        QVERIFY(state->playlistAccount());
        QCOMPARE(m_fixture.server->requestCount("/"), 0);
    }

    void daysLeft_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<qint64>("expiry");
        QTest::addColumn<QString>("shown");
        const QDate today(2026, 5, 4);
        QTest::newRow("none") << false << qint64(0) << text("unknown");
        // An expiry of 0 means no date is known. Read as a time it would be 1970, and the account
        // would wrongly show as expired.
        QTest::newRow("zero") << true << qint64(0) << text("unknown");
        QTest::newRow("yesterday") << true << secondsAt(today.addDays(-1)) << text("common_expired");
        // Calendar days are compared, not spans of 24 hours: 23:59 today ends today, while 00:01
        // tomorrow, two minutes later, is already "1 day".
        QTest::newRow("late today") << true << QDateTime(today, QTime(23, 59)).toSecsSinceEpoch()
                                    << text("expiry_ends_today");
        QTest::newRow("just after midnight")
            << true << QDateTime(today.addDays(1), QTime(0, 1)).toSecsSinceEpoch() << "1 day";
        // No 29 February lies between these dates, so the count is 365.
        QTest::newRow("next year") << true << secondsAt(QDate(2027, 5, 4)) << "365 days";
    }
    void daysLeft()
    {
        QFETCH(bool, known);
        QFETCH(qint64, expiry);
        QFETCH(QString, shown);
        // std::optional(expiry) gives both branches a common type, as nullopt converts to it.
        // Today's date is passed in, so the fixture's clock plays no part.
        QCOMPARE(daysLeftText(known ? std::optional(expiry) : std::nullopt, QDate(2026, 5, 4)), shown);
    }

    void statusWords_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("shown");
        // Undefined is what a QJsonObject returns for a key it does not hold.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << text("subscription_active");
        QTest::newRow("any case") << QJsonValue(" Active ") << text("subscription_active");
        QTest::newRow("expired") << QJsonValue("EXPIRED") << text("common_expired");
        QTest::newRow("disabled") << QJsonValue("disabled") << text("subscription_disabled");
        // A word with no translation of its own is still shown, with a capital first letter and
        // the rest in lower case.
        QTest::newRow("another word") << QJsonValue("on TRIAL") << "On trial";
        QTest::newRow("a number") << QJsonValue(2) << "2";
    }
    void statusWords()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QString, shown);
        QCOMPARE(subscriptionStatusText(status), shown);
    }
};

QTEST_MAIN(SubscriptionScreenStateTest)
#include "tst_subscription_screen_state.moc"
