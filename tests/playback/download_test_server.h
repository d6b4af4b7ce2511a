/*
 * Serves files held in memory over plain HTTP, so that download tests can meet good and bad
 * servers without a network. A connection goes from accept(), which collects the request head, to
 * answer(), which records the request and picks status and headers, and then to sendPieces(),
 * which writes the body on a timer. Since the server shares the test's event loop, a test must
 * keep that loop running while it waits.
 */
#pragma once

#include <QCryptographicHash>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tovik::test {

// An HTTP file server on 127.0.0.1, one request per connection, whose answers
// a test chooses per path: proper Range support, Range ignored, a range from
// the wrong place, no length, a stall after the first bytes, or a status.
// It runs on the test's own event loop and sends its body in small paced pieces.
class DownloadTestServer : public QObject {
public:
    enum class Answer { ranges, ignoreRange, wrongStart, noLength, stallAfterFirstBytes, notFound };

    struct Request {
        QString path;
        QByteArray range;  // the Range header, empty when none
        QByteArray ifRange;  // the If-Range header, empty when none
    };

    explicit DownloadTestServer(QObject *parent = nullptr) : QObject(parent)
    {
        // No port is given, so the system picks a free one; url() asks for it afterwards.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }

    // A file with an entity tag honours If-Range: another tag gets the whole file.
    void serve(const QString &path, QByteArray body, Answer answer = Answer::ranges, QByteArray etag = {})
    {
        // Serving a path again replaces its file, so a test can change the answer between two
        // requests.
        m_files.insert(path, {std::move(body), answer, std::move(etag)});
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    const QList<Request> &requests() const { return m_requests; }
    int requestsFor(const QString &path) const
    {
        return int(
            std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const Request &r) { return r.path == path; }));
    }
    // Counts the connections that have gone quiet, so a test can wait for the stall itself instead
    // of a fixed time.
    int stalled() const { return m_stalled; }

    // Bytes per piece and the pause between pieces.
    int pieceBytes = 16 * 1024;
    // Read when a body starts, so a change affects later answers, while pieceBytes is read again
    // for each piece.
    int pieceIntervalMs = 2;

    // Deterministic bytes that no simple pattern repeats.
    static QByteArray bytes(int size, int seed = 1)
    {
        QByteArray out(size, Qt::Uninitialized);
        // An xorshift generator: the state must not be 0, or each later state would be 0 too. The
        // same size and seed give the same bytes.
        quint32 state = 2463534242u + quint32(seed);
        for (char &c : out) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            c = char(state & 0xff);
        }
        return out;
    }
    static QByteArray hash(const QByteArray &data)
    {
        return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    }

private:
    struct File {
        QByteArray body;
        Answer answer;
        QByteArray etag;
    };

    void accept(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A request head may arrive in several reads, so the parts are gathered per socket
            // until the blank line that ends it.
            QByteArray &head = m_heads[socket];
            head += socket->readAll();
            if (!head.contains("\r\n\r\n"))
                return;
            const QByteArray text = m_heads.take(socket);
            answer(socket, text);
        });
    }

    void answer(QTcpSocket *socket, const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        // "GET /a.mp4 HTTP/1.1" gives "/a.mp4". value() returns an empty string for a missing
        // part, so a malformed line ends in a 404.
        const QString path = QString::fromLatin1(lines.value(0).split(' ').value(1));
        Request request{path, {}, {}};
        for (const QByteArray &line : lines) {
            // Header names are compared in lower case because HTTP ignores their case. 6 and 9 are
            // the lengths of "range:" and "if-range:", and trimmed() also removes the \r that
            // splitting at \n leaves.
            if (line.toLower().startsWith("range:"))
                request.range = line.mid(6).trimmed();
            if (line.toLower().startsWith("if-range:"))
                request.ifRange = line.mid(9).trimmed();
        }
        // Recorded before the lookup, so requests that get a 404 are counted as well.
        m_requests.append(request);
        const auto found = m_files.constFind(path);
        if (found == m_files.cend() || found->answer == Answer::notFound) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray &body = found->body;
        const qint64 size = body.size();
        // Only an open-ended range such as "bytes=500-" is understood; any other form is answered
        // with the whole file.
        static const QRegularExpression form(QStringLiteral("^bytes=(\\d+)-$"));
        const QRegularExpressionMatch match = form.match(QString::fromLatin1(request.range));
        const bool sameVersion = request.ifRange.isEmpty() || request.ifRange == found->etag;
        // -1 stands for the whole file. It is used when no range was asked for, or when If-Range
        // names another tag than the file has now, so that a client can't join parts of two
        // versions.
        const qint64 asked = match.hasMatch() && sameVersion ? match.captured(1).toLongLong() : -1;
        QByteArray status = "200 OK";
        QByteArray headers;
        if (!found->etag.isEmpty())
            headers += "ETag: " + found->etag + "\r\n";
        qint64 start = 0;
        if (asked >= 0 && found->answer != Answer::ignoreRange) {
            // The last valid offset is size - 1, so asking a 100-byte file for "bytes=100-" gets a
            // 416 that still tells the client the full size.
            if (asked >= size) {
                socket->write("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + QByteArray::number(size)
                              + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            // For wrongStart, a request from 1000 is answered from 500, and Content-Range states
            // that 500, so a client can notice it by comparing. Asked from 0, the start is still
            // 0.
            start = found->answer == Answer::wrongStart ? asked / 2 : asked;
            status = "206 Partial Content";
            headers += "Content-Range: bytes " + QByteArray::number(start) + '-' + QByteArray::number(size - 1) + '/'
                + QByteArray::number(size) + "\r\n";
        }
        // Without a length the client has only the closing of the connection to mark the end of
        // the body.
        if (found->answer != Answer::noLength)
            headers += "Content-Length: " + QByteArray::number(size - start) + "\r\n";
        socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n");
        // A stall comes after exactly one piece. It needs more than pieceBytes left after start;
        // with less, the file is sent to its end and the connection closes normally.
        const qint64 stallAt = found->answer == Answer::stallAfterFirstBytes ? start + pieceBytes : size;
        sendPieces(socket, body, start, stallAt);
    }

    // The body is taken by value, so replacing the file during a transfer doesn't disturb the
    // bytes being sent.
    void sendPieces(QTcpSocket *socket, QByteArray body, qint64 from, qint64 until)
    {
        // As a child of the socket, the timer goes away with it and can't write to a deleted
        // connection.
        auto *timer = new QTimer(socket);
        timer->setInterval(pieceIntervalMs);
        // Shared because the lambda's own copies are const, while the position must move on from
        // tick to tick.
        auto offset = std::make_shared<qint64>(from);
        connect(timer, &QTimer::timeout, socket, [=, this] {
            // The end is noticed one tick after the last piece: 40,000 bytes go out as 16,384,
            // 16,384 and 7,232, and the fourth tick closes. disconnectFromHost() still sends what
            // is waiting to be written.
            if (*offset >= until) {
                timer->stop();
                if (until < body.size())
                    ++m_stalled;  // keeps the connection open and says nothing more
                else
                    socket->disconnectFromHost();
                return;
            }
            const qint64 piece = std::min<qint64>(pieceBytes, until - *offset);
            socket->write(body.mid(*offset, piece));
            *offset += piece;
        });
        timer->start();
    }

    QTcpServer m_server;
    QHash<QString, File> m_files;
    QHash<QTcpSocket *, QByteArray> m_heads;
    QList<Request> m_requests;
    int m_stalled = 0;
};

}  // namespace tovik::test
