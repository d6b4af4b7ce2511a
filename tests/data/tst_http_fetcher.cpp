#include "core/errors.h"
#include "data/http_fetcher.h"
#include "fake_provider_server.h"
#include "support/test_support.h"

#include <QTcpServer>
#include <QtTest>

using namespace tovik;
using namespace std::chrono_literals;

namespace {

template <typename Error>
bool failsWith(const std::exception_ptr &failure, QString *message)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error &e) {
        *message = e.message();
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace

class HttpFetcherTest : public QObject {
    Q_OBJECT

    fake::FakeProviderServer m_server;
    HttpFetcher m_fetcher;

    QUrl address(const QString &path) const
    {
        return QUrl(QString::fromStdString(m_server.baseUrl()) + path);
    }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.clearFaults(); }

    void everyStatusIsAnAnswer()
    {
        fake::Fault teapot;
        teapot.status = 418;
        m_server.addFault(teapot);
        const HttpAnswer answer = test::await(m_fetcher.get({.url = address("/player_api.php?username=u&password=p"), .deadline = 5s}));
        QCOMPARE(answer.status, 418);
        QVERIFY(answer.body.contains("418"));
    }

    void failuresCarryNoAddress()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        const QUrl refused(QStringLiteral("http://127.0.0.1:%1/player_api.php?username=u&password=s3cret").arg(port));
        QString message;
        QVERIFY(failsWith<ConnectionError>(test::awaitFailure(m_fetcher.get({.url = refused, .deadline = 5s})), &message));
        QVERIFY(!message.contains("s3cret") && !message.contains("127.0.0.1"));

        fake::Fault silent;
        silent.delayMs = 20000;
        m_server.addFault(silent);
        QVERIFY(failsWith<TimeoutError>(test::awaitFailure(m_fetcher.get({.url = address("/x?password=s3cret"), .deadline = 300ms})), &message));
        QVERIFY(!message.contains("s3cret"));
    }

    void bodyCutShortIsNoAnswer()
    {
        fake::Fault cut;
        cut.cutBody = true;
        m_server.addFault(cut);
        const QUrl streams = address("/player_api.php?username=user&password=pass&action=get_live_streams");
        QString message;
        QVERIFY(failsWith<ConnectionError>(test::awaitFailure(m_fetcher.get({.url = streams, .deadline = 5s})), &message));
    }

    void bodyPastTheCapIsTooLarge_data()
    {
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("no cap") << qint64(0) << false;
        QTest::newRow("cap at the size") << qint64(300'000) << false;
        QTest::newRow("cap one byte short") << qint64(299'999) << true;
    }
    void bodyPastTheCapIsTooLarge()
    {
        QFETCH(qint64, cap);
        QFETCH(bool, tooLarge);
        const QByteArray body(300'000, 'x');
        m_server.setPathBody("/big.xml", body.toStdString());
        const HttpAnswer answer =
            test::await(m_fetcher.get({.url = address("/big.xml"), .deadline = 5s, .maxBodyBytes = cap}));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.tooLarge, tooLarge);
        QCOMPARE(answer.body, tooLarge ? QByteArray() : body);
    }

    void droppedFetcherFailsItsRequests()
    {
        fake::Fault silent;
        silent.delayMs = 20000;
        m_server.addFault(silent);
        auto fetcher = std::make_unique<HttpFetcher>();
        QFuture<HttpAnswer> pending = fetcher->get({.url = address("/slow"), .deadline = 10s});
        QTRY_COMPARE(m_server.requestCount("/slow"), 1);
        fetcher.reset();
        QString message;
        QVERIFY(failsWith<ConnectionError>(test::awaitFailure(pending), &message));
    }

    void abortedRequestsAreCancelled()
    {
        fake::Fault silent;
        silent.delayMs = 20000;
        m_server.addFault(silent);
        QFuture<HttpAnswer> pending = m_fetcher.get({.url = address("/slow"), .deadline = 10s});
        QTRY_COMPARE(m_server.requestCount("/slow"), 1);
        m_fetcher.abortAll();
        QVERIFY(pending.isFinished());
        QVERIFY(pending.isCanceled());
    }
};

QTEST_GUILESS_MAIN(HttpFetcherTest)
#include "tst_http_fetcher.moc"
