/*
 * Checks how HttpFetcher ends a request: with an answer, a typed failure or a cancelled future.
 * Most tests use one fake provider server that runs for the whole class and is given faults; a raw
 * TCP server sends the answers a normal server would not. A status of any kind and a body over the
 * cap both count as answers, the latter marked tooLarge with an empty body. Broken connections,
 * passed deadlines and bodies that cannot be unpacked arrive as exceptions.
 */
#include "core/errors.h"
#include "data/http_fetcher.h"
#include "fake_provider_server.h"
#include "gzip_bomb.h"
#include "support/test_support.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

using namespace tovik;
using namespace std::chrono_literals;

namespace {

// Rethrows the failure to learn its type. Classes derived from Error match too, and the message is
// written only on a match, so after false it still holds its old text.
template <typename Error> bool failsWith(const std::exception_ptr &failure, QString *message)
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

// Answers every request with `head` and `body`, then keeps the connection
// busy: endless 1 MiB chunks as fast as the client takes them, or one byte
// every 200 ms.
class HostileServer : public QTcpServer {
public:
    // What follows the prepared answer: nothing, chunks without end, or single bytes on a timer.
    enum class Tail { none, endlessChunks, trickle };

    HostileServer(QByteArray head, QByteArray body, Tail tail)
        : m_head(std::move(head)), m_body(std::move(body)), m_tail(tail)
    {
        // No port is given, so the system picks a free one; url() reads it back and is valid from
        // here on.
        listen(QHostAddress::LocalHost);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/answer").arg(serverPort())); }

protected:
    void incomingConnection(qintptr handle) override
    {
        // The socket belongs to the server, so connections still open are closed when a test's
        // server goes out of scope.
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            // A request may arrive in several pieces and raise readyRead more than once. The
            // property makes sure that one connection gets one answer.
            if (socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            socket->write(m_head + m_body);
            if (m_tail == Tail::endlessChunks) {
                // Chunk sizes are written in hex: 100000 is 1,048,576, the same as 1 << 20, so the
                // frame is valid and only its endlessness is tested.
                const QByteArray chunk = "100000\r\n" + QByteArray(1 << 20, 'a') + "\r\n";
                // Each completed write asks for the next, so the flow follows the client's
                // reading. With the size check, less than two chunks wait in the socket at any
                // time.
                connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
                    if (socket->bytesToWrite() < chunk.size())
                        socket->write(chunk);
                });
            } else if (m_tail == Tail::trickle) {
                // As a child of the socket the timer stops with it and never writes to a deleted
                // object.
                auto *timer = new QTimer(socket);
                connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                timer->start(200);
            }
        });
    }

private:
    QByteArray m_head;
    QByteArray m_body;
    Tail m_tail;
};

}  // namespace

class HttpFetcherTest : public QObject {
    Q_OBJECT

    fake::FakeProviderServer m_server;
    HttpFetcher m_fetcher;

    QUrl address(const QString &path) const { return QUrl(QString::fromStdString(m_server.baseUrl()) + path); }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    // Faults stay on the shared server until cleared; a 20-second delay left behind would hit the
    // next test. Request counts are not reset here.
    void cleanup() { m_server.clearFaults(); }

    // An error status such as 418 must not throw: the caller gets the status together with the
    // body.
    void everyStatusIsAnAnswer()
    {
        fake::Fault teapot;
        teapot.status = 418;
        m_server.addFault(teapot);
        const HttpAnswer answer =
            test::await(m_fetcher.get({.url = address("/player_api.php?username=u&password=p"), .deadline = 5s}));
        QCOMPARE(answer.status, 418);
        QVERIFY(answer.body.contains("418"));
    }

    void failuresCarryNoAddress()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        // Listening and then closing leaves a port number that very likely nobody listens on, so
        // the connection is refused at once.
        probe.close();
        const QUrl refused(QStringLiteral("http://127.0.0.1:%1/player_api.php?username=u&password=s3cret").arg(port));
        QString message;
        QVERIFY(
            failsWith<ConnectionError>(test::awaitFailure(m_fetcher.get({.url = refused, .deadline = 5s})), &message));
        QVERIFY(!message.contains("s3cret") && !message.contains("127.0.0.1"));

        fake::Fault silent;
        // The server stays silent for 20 s against a deadline of 300 ms, so the deadline is what
        // ends the request.
        silent.delayMs = 20000;
        m_server.addFault(silent);
        QVERIFY(failsWith<TimeoutError>(
            test::awaitFailure(m_fetcher.get({.url = address("/x?password=s3cret"), .deadline = 300ms})), &message));
        QVERIFY(!message.contains("s3cret"));
    }

    void bodyCutShortIsNoAnswer()
    {
        fake::Fault cut;
        // The connection works and the body starts, but it ends early. The part received must not
        // pass for a complete answer.
        cut.cutBody = true;
        m_server.addFault(cut);
        const QUrl streams = address("/player_api.php?username=user&password=pass&action=get_live_streams");
        QString message;
        QVERIFY(
            failsWith<ConnectionError>(test::awaitFailure(m_fetcher.get({.url = streams, .deadline = 5s})), &message));
    }

    void bodyPastTheCapIsTooLarge_data()
    {
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("tooLarge");
        // A cap of 0 means no limit. Otherwise the cap itself is allowed: 300,000 bytes pass at
        // 300,000 and fail at 299,999.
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

    // A receiver behind holds the body: nothing is handed over while it holds,
    // and the whole body comes once it lets go.
    void heldBodyWaitsForItsReceiver()
    {
        const QByteArray body(8 << 20, 'y');
        m_server.setPathBody("/held.json", body.toStdString());
        bool held = true;
        qint64 piecesWhileHeld = 0;
        QByteArray received;
        QFuture<HttpAnswer> answer = m_fetcher.get({.url = address("/held.json"),
                                                    .deadline = 10s,
                                                    .maxBodyBytes = kCatalogueAnswerBytes,
                                                    .bodyChunk =
                                                        [&](const QByteArray &piece) {
                                                            piecesWhileHeld += held ? 1 : 0;
                                                            received += piece;
                                                        },
                                                    .holdBody = [&] { return held; }});
        // The wait runs the event loop, so data can arrive meanwhile; without the hold, pieces
        // would be counted here.
        QTest::qWait(300);
        QCOMPARE(piecesWhileHeld, 0);
        QVERIFY(!answer.isFinished());
        // Changing the flag is all that happens: no call tells the fetcher, so it has to ask
        // holdBody again by itself.
        held = false;
        QCOMPARE(test::await(answer).status, 200);
        QCOMPARE(received.size(), body.size());
        QCOMPARE(received, body);
    }

    // None of these may end as a short success or take more than the cap in
    // memory; each reads as a body past the cap, not as a broken connection.
    void hostileAnswersStopAtTheCap_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("tail");
        const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        // The enum travels as an int, since a test data column needs a type known to Qt's type
        // system; the test casts it back.
        QTest::newRow("endless body") << ok + "Transfer-Encoding: chunked\r\n\r\n"
                                      << QByteArray() << int(HostileServer::Tail::endlessChunks);
        // At one byte per 200 ms about 100 bytes arrive in 20 s, far from the 1 MiB cap. The
        // answer can be refused in time only by its declared length, which at 2 to the power 31 is
        // also one more than a signed 32-bit number holds.
        QTest::newRow("2 GB declared, trickled") << ok + "Content-Length: 2147483648\r\n\r\n"
                                                 << QByteArray("[") << int(HostileServer::Tail::trickle);
        // The declared length is that of the packed bytes, so it says nothing about the 64 MiB
        // they unpack to. The cap has to be applied to the unpacked size.
        const QByteArray bomb = test::gzipOfZeros(64 << 20, true);
        QTest::newRow("gzip bomb") << ok
                + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(bomb.size()) + "\r\n\r\n"
                                   << bomb << int(HostileServer::Tail::none);
    }
    void hostileAnswersStopAtTheCap()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(int, tail);
        HostileServer server(head, body, HostileServer::Tail(tail));
        QFuture<HttpAnswer> answer = m_fetcher.get({.url = server.url(), .deadline = 20s, .maxBodyBytes = 1 << 20});
        QVERIFY(QTest::qWaitFor([&] { return answer.isFinished(); }, 20'000));
        HttpAnswer result;
        // result() throws if the request failed. An AppError here means the answer was taken for a
        // failure rather than for a body past the cap, and its type name goes into the report.
        try {
            result = answer.result();
        } catch (const AppError &error) {
            QFAIL(error.typeName());
        }
        QVERIFY(result.tooLarge);
        QVERIFY(result.body.isEmpty());
    }

    // A packed body many times what may wait unread comes whole and in order,
    // handed over in pieces or as one body.
    void packedBodyComesWhole_data()
    {
        QTest::addColumn<bool>("inPieces");
        QTest::newRow("in pieces") << true;
        QTest::newRow("as one body") << false;
    }
    void packedBodyComesWhole()
    {
        QFETCH(bool, inPieces);
        QByteArray body;
        for (int i = 0; body.size() < (8 << 20); ++i)
            body += QByteArray::number(i * 7919) + ' ';
        // qCompress puts four bytes with the unpacked size before the stream. They are Qt's own
        // and not part of "deflate", so they are cut off.
        const QByteArray packed = qCompress(body, 6).mid(4);  // a zlib stream, what "deflate" names
        HostileServer server("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: "
                                 + QByteArray::number(packed.size()) + "\r\n\r\n",
                             packed, HostileServer::Tail::none);
        QByteArray received;
        HttpRequest request{.url = server.url(), .deadline = 10s, .maxBodyBytes = kCatalogueAnswerBytes};
        // With bodyChunk set the body is collected from the pieces; without it the whole body is
        // in the answer. Both ways must give the same bytes.
        if (inPieces)
            request.bodyChunk = [&](const QByteArray &piece) { received += piece; };
        const HttpAnswer answer = test::await(m_fetcher.get(request));
        QCOMPARE(answer.status, 200);
        QCOMPARE(inPieces ? received : answer.body, body);
    }

    void successCutByUnpackingIsNoAnswer()
    {
        // The bytes after the gzip header cannot be unpacked. The declared length arrives in full
        // with status 200, so the failure has to come from the unpacking and not from the
        // connection.
        const QByteArray broken = QByteArray::fromHex("1f8b0800000000000003") + QByteArray(4096, '\xff');
        HostileServer server("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: "
                                 + QByteArray::number(broken.size()) + "\r\n\r\n",
                             broken, HostileServer::Tail::none);
        const std::exception_ptr failure =
            test::awaitFailure(m_fetcher.get({.url = server.url(), .deadline = 5s, .maxBodyBytes = 1 << 20}));
        QVERIFY(failure);
    }

    void droppedFetcherFailsItsRequests()
    {
        fake::Fault silent;
        silent.delayMs = 20000;
        m_server.addFault(silent);
        auto fetcher = std::make_unique<HttpFetcher>();
        const int before = m_server.requestCount("/slow");  // the server counts over the whole run
        QFuture<HttpAnswer> pending = fetcher->get({.url = address("/slow"), .deadline = 10s});
        // Waits until the server has the request, so the fetcher is destroyed with a request truly
        // in flight and not before it was sent.
        QTRY_COMPARE(m_server.requestCount("/slow"), before + 1);
        fetcher.reset();
        QString message;
        QVERIFY(failsWith<ConnectionError>(test::awaitFailure(pending), &message));
    }

    // Aborting differs from destroying the fetcher: the future ends as cancelled, not with a
    // ConnectionError. The event loop does not run between abortAll and the checks, so the future
    // must be finished when the call returns.
    void abortedRequestsAreCancelled()
    {
        fake::Fault silent;
        silent.delayMs = 20000;
        m_server.addFault(silent);
        const int before = m_server.requestCount("/slow");
        QFuture<HttpAnswer> pending = m_fetcher.get({.url = address("/slow"), .deadline = 10s});
        QTRY_COMPARE(m_server.requestCount("/slow"), before + 1);
        m_fetcher.abortAll();
        QVERIFY(pending.isFinished());
        QVERIFY(pending.isCanceled());
    }
};

QTEST_GUILESS_MAIN(HttpFetcherTest)
#include "tst_http_fetcher.moc"
