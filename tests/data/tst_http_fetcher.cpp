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
        const HttpAnswer answer = test::await(m_fetcher.get(address("/player_api.php?username=u&password=p"), 5s));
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
        QVERIFY(failsWith<ConnectionError>(test::awaitFailure(m_fetcher.get(refused, 5s)), &message));
        QVERIFY(!message.contains("s3cret") && !message.contains("127.0.0.1"));

        fake::Fault silent;
        silent.delayMs = 20000;
        m_server.addFault(silent);
        QVERIFY(failsWith<TimeoutError>(test::awaitFailure(m_fetcher.get(address("/x?password=s3cret"), 300ms)), &message));
        QVERIFY(!message.contains("s3cret"));
    }

    void bodyCutShortIsNoAnswer()
    {
        fake::Fault cut;
        cut.cutBody = true;
        m_server.addFault(cut);
        const QUrl streams = address("/player_api.php?username=user&password=pass&action=get_live_streams");
        QString message;
        QVERIFY(failsWith<ConnectionError>(test::awaitFailure(m_fetcher.get(streams, 5s)), &message));
    }

    void abortedRequestsAreCancelled()
    {
        fake::Fault silent;
        silent.delayMs = 20000;
        m_server.addFault(silent);
        QFuture<HttpAnswer> pending = m_fetcher.get(address("/slow"), 10s);
        QTRY_COMPARE(m_server.requestCount("/slow"), 1);
        m_fetcher.abortAll();
        QVERIFY(pending.isFinished());
        QVERIFY(pending.isCanceled());
    }
};

QTEST_GUILESS_MAIN(HttpFetcherTest)
#include "tst_http_fetcher.moc"
