/*
 * Checks how repeated playback failures turn into delayed reopenings, a message and finally giving
 * up. The policy waits on fake timers, so the test moves time in exact milliseconds and counts how
 * often the reopen callback ran.
 */
#include "core/translator.h"
#include "fake_timers.h"
#include "playback/retry_policy.h"

#include <QtTest>

namespace tovik {

class RetryPolicyTest : public QObject {
    Q_OBJECT

    test::FakeClock m_clock;
    // Runs on m_clock, which must be declared first.
    test::FakeTimers m_timers{m_clock};

private slots:
    void initTestCase()
    {
        Translator::setAssetsDirectory(qEnvironmentVariable("TOVIK_ASSETS_DIR") + QStringLiteral("/l10n"));
        Translator::instance().setLanguage(QStringLiteral("en"));
    }

    void failuresRetryTenTimesThenShowTheFinalMessage()
    {
        RetryPolicy retry(m_timers);
        int reopened = 0;
        const auto reopen = [&reopened] { ++reopened; };
        // Two failures in a row count as one try while a reopening is pending. The delay is 3000
        // ms: after 2999 the count is still attempt - 1, and one more millisecond runs the
        // callback once, not twice.
        for (int attempt = 1; attempt <= 10; ++attempt) {
            retry.failed(reopen);
            retry.failed(reopen);  // a second line of the same failure
            QCOMPARE(retry.message(), QStringLiteral("Could not play the video. Retrying (%1 of 10)…").arg(attempt));
            QVERIFY(retry.messageBusy());
            m_timers.advance(2999);
            QCOMPARE(reopened, attempt - 1);
            m_timers.advance(1);
            QCOMPARE(reopened, attempt);
        }
        retry.failed(reopen);
        QCOMPARE(retry.message(), tovik::tr("player_would_not_play_check_connection"));
        QVERIFY(!retry.messageBusy());
        // Long enough for the final message to go away by itself, which also sets the retry count
        // back to zero.
        m_timers.advance(10000);
        QCOMPARE(reopened, 10);  // no eleventh reopening
        QVERIFY(!retry.messageShown());
        QCOMPARE(retry.retries(), 0);
        // The count starts again.
        retry.failed(reopen);
        QCOMPARE(retry.message(), QStringLiteral("Could not play the video. Retrying (1 of 10)…"));
    }

    void aResetCancelsThePendingTry()
    {
        RetryPolicy retry(m_timers);
        int reopened = 0;
        retry.failed([&reopened] { ++reopened; });
        // Created after the failure, so it counts only the notices sent by the resets.
        QSignalSpy changes(&retry, &RetryPolicy::messageChanged);
        retry.reset();
        m_timers.advance(5000);
        QCOMPARE(reopened, 0);
        QVERIFY(!retry.messageShown());
        QCOMPARE(changes.size(), 1);
        retry.reset();  // nothing shown: no notice
        QCOMPARE(changes.size(), 1);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::RetryPolicyTest)
#include "tst_retry_policy.moc"
