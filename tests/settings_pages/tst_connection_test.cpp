#include "account_fixture.h"
#include "core/settings_service.h"
#include "settings_fixture.h"
#include "settings_pages/connection_test.h"

#include <QTcpServer>
#include <QtTest>

namespace tovik {

namespace {

QString reached(int status)
{
    return trArgs(QStringLiteral("network_reached_0"), {QString::number(status)});
}

// A port nothing listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Generous: a loaded machine answers late, and an answer is what is awaited.
bool waitUntilIdle(ConnectionTest &test, int ms = 60000)
{
    return QTest::qWaitFor([&] { return !test.running(); }, ms);
}

}  // namespace

class ConnectionTestTest : public QObject {
    Q_OBJECT

private slots:
    void startsUntried()
    {
        test::SettingsFixture settings;
        ConnectionTest test(SettingsService::instance());
        QCOMPARE(test.server(), test::text("network_not_tried"));
        QCOMPARE(test.reaching(), test::text("network_not_tried"));
        QCOMPARE(test.posters(), test::text("network_not_tried"));
        QCOMPARE(test.latency(), QStringLiteral("—"));
    }

    void serverAnswers_data()
    {
        QTest::addColumn<int>("faultStatus");
        QTest::addColumn<QString>("reaching");
        QTest::newRow("reachable") << 0 << reached(200);
        QTest::newRow("401 is reaching") << 401 << test::text("network_reaching");
        QTest::newRow("403 is reaching") << 403 << test::text("network_reaching");
        QTest::newRow("404") << 404 << reached(404);
        QTest::newRow("5xx") << 503 << reached(503);
    }
    void serverAnswers()
    {
        QFETCH(int, faultStatus);
        QFETCH(QString, reaching);
        test::SettingsFixture settings;
        test::AccountFixture account;
        if (faultStatus)
            account.server().addFault({.match = "/player_api.php", .status = faultStatus});
        ConnectionTest test(SettingsService::instance());
        test.run(account.profile(), &account.repository());
        QVERIFY(test.running());
        QCOMPARE(test.server(), test::text("network_trying"));
        QVERIFY(waitUntilIdle(test));
        QCOMPARE(test.server(), test::text("network_found"));
        QCOMPARE(test.reaching(), reaching);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ ms$")).match(test.latency()).hasMatch(),
                 qPrintable(test.latency()));
        // The request carries no query, so no credential.
        QCOMPARE(account.server().requestCount("/player_api.php"), 1);
    }

    void noAnswer_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("refused port") << false;
        QTest::newRow("silent server past the time limit") << true;
    }
    void noAnswer()
    {
        QFETCH(bool, silent);
        test::SettingsFixture settings;
        test::AccountFixture account;
        Profile profile = account.profile();
        if (silent) {
            account.server().addFault({.match = "/player_api.php", .delayMs = 20000});
            SettingsService::instance().setValue(QStringLiteral("requestTimeout"), 1);
        } else {
            profile.server = QStringLiteral("127.0.0.1:%1").arg(closedPort());  // no scheme: still its host
        }
        ConnectionTest test(SettingsService::instance());
        test.run(profile, nullptr);
        QVERIFY(waitUntilIdle(test));
        QCOMPARE(test.server(), test::text("network_found"));
        QCOMPARE(test.reaching(), test::text("network_no_answer"));
        QCOMPARE(test.latency(), QStringLiteral("—"));
        account.server().stop();
    }

    void hostNotFound_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("playlist account") << QString();
        // A label longer than 63 characters: no resolver can know it.
        QTest::newRow("unknown host") << QStringLiteral("http://%1.example:8080").arg(QString(70, u'x'));
    }
    void hostNotFound()
    {
        QFETCH(QString, server);
        test::SettingsFixture settings;
        ConnectionTest test(SettingsService::instance());
        Profile profile;
        profile.server = server;
        test.run(profile, nullptr);
        QVERIFY(waitUntilIdle(test));
        QCOMPARE(test.server(), test::text("network_not_found_check_internet_connection"));
        QCOMPARE(test.reaching(), test::text("network_could_not_tried"));
        QCOMPARE(test.latency(), QStringLiteral("—"));
    }

    void hostLookUpHasATimeLimit()
    {
        test::SettingsFixture settings;
        ConnectionTest test(SettingsService::instance());
        test.setResolver([](const QString &, QObject *, auto) {});  // a resolver that never answers
        test.setLookupLimit(std::chrono::milliseconds(100));
        Profile profile;
        profile.server = QStringLiteral("http://provider.example");
        test.run(profile, nullptr);
        QVERIFY(waitUntilIdle(test, 3000));
        QCOMPARE(test.server(), test::text("network_not_found_check_internet_connection"));
    }

    void posterProbe()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        ConnectionTest test(SettingsService::instance());

        // Nothing loaded: no picture to try.
        test.run(account.profile(), &account.repository());
        QVERIFY(waitUntilIdle(test));
        QTRY_COMPARE(test.posters(), test::text("network_not_tried"));

        account.load(CatalogMode::live);
        QVERIFY(firstPosterUrl(account.repository()).startsWith(QStringLiteral("http://127.0.0.1")));
        test.run(account.profile(), &account.repository());
        QTRY_COMPARE_WITH_TIMEOUT(test.posters(), test::text("network_found"), 60000);

        account.server().addFault({.match = "/images/", .status = 404});
        test.run(account.profile(), &account.repository());
        QTRY_COMPARE_WITH_TIMEOUT(test.posters(), reached(404), 60000);
    }

    void posterHostThatDoesNotAnswerIsNamed()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        account.load(CatalogMode::live);
        account.server().stop();
        ConnectionTest test(SettingsService::instance());
        test.run(account.profile(), &account.repository());
        QTRY_COMPARE(test.posters(), test::text("network_no_answer") + QStringLiteral(" — 127.0.0.1 → 127.0.0.1"));
    }

    void noPosterProbeUnderDataSaver()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        account.load(CatalogMode::live);
        SettingsService::instance().setValue(QStringLiteral("dataSaver"), true);
        ConnectionTest test(SettingsService::instance());
        test.run(account.profile(), &account.repository());
        QVERIFY(waitUntilIdle(test));
        QTest::qWait(200);
        QCOMPARE(test.posters(), test::text("network_not_tried"));
        QCOMPARE(account.server().requestCount("/images/"), 0);
    }

    void aLaterRunIsNotOverwrittenByAnEarlierOne()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        account.load(CatalogMode::live);
        ConnectionTest test(SettingsService::instance());

        // The first run's picture answers late with a failure status.
        account.server().addFault({.match = "/images/", .status = 500, .delayMs = 1500});
        test.run(account.profile(), &account.repository());
        QVERIFY(waitUntilIdle(test));
        QCOMPARE(test.posters(), test::text("network_trying"));

        account.server().clearFaults();
        test.run(account.profile(), &account.repository());
        QTRY_COMPARE_WITH_TIMEOUT(test.posters(), test::text("network_found"), 60000);
        QVERIFY(waitUntilIdle(test));
        QTRY_COMPARE_WITH_TIMEOUT(account.server().requestCount("/images/"), 2, 3000);
        QTest::qWait(2000);  // past the first answer
        QCOMPARE(test.posters(), test::text("network_found"));
    }

    void aRunDoesNotStartWhileOneRuns()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        account.server().addFault({.match = "/player_api.php", .delayMs = 500});
        ConnectionTest test(SettingsService::instance());
        test.run(account.profile(), nullptr);
        test.run(account.profile(), nullptr);
        QVERIFY(waitUntilIdle(test));
        QCOMPARE(account.server().requestCount("/player_api.php"), 1);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::ConnectionTestTest)
#include "tst_connection_test.moc"
