#include "account_fixture.h"
#include "core/failure_log.h"
#include "core/settings_service.h"
#include "settings_fixture.h"
#include "settings_pages/feedback_page_state.h"
#include "settings_pages/feedback_report.h"
#include "support/fake_clock.h"

#include <QtTest>

namespace tovik {

namespace {

const QDateTime kNow(QDate(2026, 3, 7), QTime(9, 5));

// A report with every detail set to a value that shows where it lands.
FeedbackReport sampleReport()
{
    FeedbackReport report;
    report.now = kNow;
    report.subjectLabel = QStringLiteral("A problem");
    report.message = QStringLiteral("  The news channel stops.\n");
    report.appVersion = QStringLiteral("0.1.0");
    report.buildNumber = QStringLiteral("42");
    report.systemName = QStringLiteral("Linux");
    report.systemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    report.window = QSizeF(1279.6, 720.4);
    report.server = QStringLiteral("panel.example:8080/");
    report.liveCount = 1200;
    report.bufferSize = QStringLiteral("large");
    report.bufferBytes = 64ll << 20;
    report.requestTimeout = 30;
    report.retryCount = 2;
    report.dataSaver = true;
    report.outsideGuide = false;
    report.hardwareAcceleration = true;
    return report;
}

const QString kHead = QStringLiteral("Tovik Player feedback\n"
                                     "Date: 2026-03-07 09:05\n"
                                     "Subject: A problem\n"
                                     "\n"
                                     "Message:\n");

}  // namespace

class FeedbackReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Translator::instance().setLanguage(QStringLiteral("en")); }

    void withoutDetailsTheReportEndsAfterTheMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trimmed") << QStringLiteral("  The news channel stops.\n")
                                 << QStringLiteral("The news channel stops.");
        QTest::newRow("blank") << QStringLiteral(" \n\t ") << QStringLiteral("(empty)");
    }
    void withoutDetailsTheReportEndsAfterTheMessage()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        test::SettingsFixture settings;
        FeedbackReport report = sampleReport();
        report.message = message;
        report.includeDetails = false;
        QCOMPARE(test::withoutDirectionMarks(buildFeedbackReport(report)), kHead + shown + u'\n');
    }

    void detailsFollowInTheirOrder()
    {
        test::SettingsFixture settings;
        FeedbackReport report = sampleReport();
        report.failures = {QStringLiteral("09:01:00  Login failed (2x) [TimeoutError]")};
        QCOMPARE(test::withoutDirectionMarks(buildFeedbackReport(report)),
                 kHead
                     + QStringLiteral("The news channel stops.\n"
                                      "\n"
                                      "System:\n"
                                      "App: 0.1.0 (build 42)\n"
                                      "Linux: Debian GNU/Linux 12 (bookworm)\n"
                                      "Window: 1280 x 720\n"
                                      "Account type: xtream\n"
                                      "Provider address: panel.example\n"
                                      "Lists: Live 1200 • Films yüklenmedi • Series yüklenmedi\n"
                                      "Hardware acceleration: on\n"
                                      "Buffer: large (64 MB)\n"
                                      "Time-out: 30 s\n"
                                      "Retries: 2\n"
                                      "Data saver: on\n"
                                      "Open guide listings: off\n"
                                      "\n"
                                      "Recent failures:\n"
                                      "09:01:00  Login failed (2x) [TimeoutError]\n"));
    }

    void noFailuresSaysSo()
    {
        test::SettingsFixture settings;
        QVERIFY(buildFeedbackReport(sampleReport())
                    .endsWith(QStringLiteral("Recent failures:\nNo failures in this session.\n")));
    }

    void providerHost_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::newRow("full address") << QStringLiteral(" https://tv.example.com:8443/ ")
                                      << QStringLiteral("tv.example.com");
        QTest::newRow("bare host and port") << QStringLiteral("10.1.2.3:25461") << QStringLiteral("10.1.2.3");
        QTest::newRow("user information left out")
            << QStringLiteral("http://bob:pw@tv.example") << QStringLiteral("tv.example");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("unparsable") << QStringLiteral("http://exa mple:port") << QString();
    }
    void providerHost()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QCOMPARE(reportHost(server), host);
    }

    void secretsFromTheLogAndTheSettingsAreMasked()
    {
        test::SettingsFixture settings;
        test::AccountFixture account;
        account.load(CatalogMode::live);
        QTemporaryDir logFolder;
        // An earlier run's file, written before its texts were masked.
        test::writeFile(
            QDir(logFolder.path()).filePath(QStringLiteral("failures.log")),
            R"({"at":"2026-03-06T21:00:00.000","message":"Playlist http://bob:hunter2@tv.example/get.php?username=bob&password=hunter2 failed"})"
            "\n");
        FailureLog log;
        log.setFolder(logFolder.path());
        log.loadFile();
        log.recordFailure(QStringLiteral("Stream failed"), QStringLiteral("http://tv.example/live/bob/hunter2/7.ts"));
        SettingsService::instance().setValue(QStringLiteral("bufferSize"),
                                             QStringLiteral("http://bob:hunter2@x/?api_key=k1"));

        FeedbackReport report = sampleReport();
        report.now = QDateTime::currentDateTime();
        fillReportDetails(report, SettingsService::instance(), log, &account.repository());
        const QString text = buildFeedbackReport(report);
        QVERIFY2(!text.contains(QStringLiteral("hunter2")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("k1")));
        QVERIFY(text.contains(QStringLiteral(
            "2026-03-06 21:00:00  Playlist http://~account~:~secret~@tv.example/get.php?username=~secret~&password=~secret~ failed\n")));
        QVERIFY(text.contains(QStringLiteral("/live/~account~/~secret~/7.ts]\n")));
        // The earlier run's entries come first, then this run's.
        QVERIFY(text.indexOf(QStringLiteral("Playlist")) < text.indexOf(QStringLiteral("Stream failed")));
        QVERIFY(text.contains(trArgs(QStringLiteral("feedback_lists_0"),
                                     {QStringLiteral("Live %1 • Films yüklenmedi • Series yüklenmedi")
                                          .arg(account.repository().loadedSection(CatalogMode::live)->items.size())})));
        QVERIFY(text.contains(QStringLiteral("Provider address: 127.0.0.1\n")));
    }

    void savedFileReplacesOneOfTheSameMinute()
    {
        QTemporaryDir folder;
        const std::optional<QString> first = saveFeedbackFile(folder.path(), kNow, QStringLiteral("first"));
        QVERIFY(first);
        QCOMPARE(QFileInfo(*first).fileName(), QStringLiteral("geri-bildirim-20260307-0905.txt"));
        QCOMPARE(QFileInfo(*first).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        const std::optional<QString> second =
            saveFeedbackFile(folder.path(), kNow.addSecs(40), QStringLiteral("ikinci ş"));
        QCOMPARE(second, first);
        QCOMPARE(test::readFile(*second), QStringLiteral("ikinci ş"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(*first).fileName()});
    }

    void aFolderThatCannotBeWrittenIsAFailure_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("read-only file system") << QStringLiteral("/proc");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/feedback");
        QTest::newRow("none") << QString();
    }
    void aFolderThatCannotBeWrittenIsAFailure()
    {
        QFETCH(QString, folder);
        QCOMPARE(saveFeedbackFile(folder, kNow, QStringLiteral("text")), std::nullopt);
    }

    void pageStateBuildsFromWhatWasChosen()
    {
        test::SettingsFixture settings;
        test::FakeClock clock(kNow);
        FeedbackPageState state;
        state.setServicesHolder(&settings.services);
        state.setClock(clock);
        QCOMPARE(state.subject(), QStringLiteral("sorun"));
        QVERIFY(state.includeDetails());
        QVERIFY(!state.canSend());
        state.setMessage(QStringLiteral("   "));
        QVERIFY(!state.canSend());
        QVERIFY(state.report().contains(QStringLiteral("Message:\n(empty)\n")));
        QVERIFY(state.report().contains(QStringLiteral("App: — (build —)\n")));  // the test program has no version

        state.setMessage(QStringLiteral("Hello"));
        state.setSubject(QStringLiteral("oneri"));
        state.setIncludeDetails(false);
        QVERIFY(state.canSend());
        QCOMPARE(test::withoutDirectionMarks(state.report()),
                 QString(kHead).replace(QStringLiteral("A problem"), QStringLiteral("A suggestion"))
                     + QStringLiteral("Hello\n"));
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::FeedbackReportTest)
#include "tst_feedback_report.moc"
