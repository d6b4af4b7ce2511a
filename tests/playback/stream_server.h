#pragma once

#include <QFile>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tovik::test {

// One media file on 127.0.0.1 as a provider sends it, with the faults a real
// one has. A live stream has no length and no ranges and is paced at its own
// rate, as a broadcast is; a film has its length and ranges and goes as fast
// as the reader takes it. The test can stop the server, drop every
// connection mid-body, cut the film at a byte, let it fall silent, and bring
// it back on the same port. It runs on the test's own event loop.
class StreamServer : public QObject {
public:
    enum class Kind { live, film };

    StreamServer(const QString &path, Kind kind, double seconds = 0) : m_kind(kind)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_body = file.readAll();
        // The live pace: the whole file over its own duration.
        m_bytesPerTick = seconds > 0 ? qint64(double(m_body.size()) * kTickMs / (seconds * 1000.0)) + 1 : 0;
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                accept(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
        m_port = m_server.serverPort();
        m_ticker.setInterval(kTickMs);
        connect(&m_ticker, &QTimer::timeout, this, &StreamServer::sendDue);
        m_ticker.start();
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/media").arg(m_port); }
    qint64 size() const { return m_body.size(); }

    // Answers that began, and connections still open.
    int requests() const { return m_requests; }
    int openConnections() const
    {
        return int(std::count_if(m_streams.cbegin(), m_streams.cend(), [](const Stream &s) {
            return s.socket && s.socket->state() != QTcpSocket::UnconnectedState;
        }));
    }

    // Nothing listens any more and every connection is closed.
    void stop()
    {
        m_server.close();
        dropConnections();
    }
    // Every connection is closed mid-body; new ones are taken.
    void dropConnections()
    {
        for (Stream &stream : m_streams) {
            if (stream.socket)
                stream.socket->abort();
        }
        m_streams.clear();
    }
    // A film's answers stop at this byte of the file, and the server stops there.
    void cutAt(qint64 byte) { m_cutAt = byte; }
    // The open connections and every new one stay open without another byte.
    void fallSilent() { m_silent = true; }
    // Listens again on the same port and sends normally.
    bool comeBack()
    {
        m_silent = false;
        m_cutAt = -1;
        return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, m_port);
    }

private:
    static constexpr int kTickMs = 20;
    static constexpr int kBurstTicks = 2000 / kTickMs;

    struct Stream {
        QPointer<QTcpSocket> socket;
        QByteArray request;
        bool answered = false;
        qint64 next = 0;
        qint64 end = 0;
    };

    void accept(QTcpSocket *socket)
    {
        Stream stream;
        stream.socket = socket;
        m_streams.append(stream);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    Stream *streamOf(QTcpSocket *socket)
    {
        for (Stream &stream : m_streams) {
            if (stream.socket == socket)
                return &stream;
        }
        return nullptr;
    }

    void readRequest(QTcpSocket *socket)
    {
        Stream *stream = streamOf(socket);
        if (!stream || stream->answered)
            return;
        stream->request += socket->readAll();
        if (!stream->request.contains("\r\n\r\n"))
            return;
        stream->answered = true;
        ++m_requests;
        qint64 from = 0;
        const int range = stream->request.indexOf("Range: bytes=");
        if (m_kind == Kind::film && range >= 0)
            from = stream->request.mid(range + 13, 20).split('-').first().toLongLong();
        from = std::clamp<qint64>(from, 0, m_body.size());
        QByteArray head;
        if (m_kind == Kind::live) {
            head = "HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nConnection: close\r\n\r\n";
        } else if (range >= 0) {
            head =
                "HTTP/1.1 206 Partial Content\r\nAccept-Ranges: bytes\r\nContent-Type: video/mp4\r\nContent-Range: bytes "
                + QByteArray::number(from) + '-' + QByteArray::number(m_body.size() - 1) + '/'
                + QByteArray::number(m_body.size()) + "\r\nContent-Length: " + QByteArray::number(m_body.size() - from)
                + "\r\n\r\n";
        } else {
            head = "HTTP/1.1 200 OK\r\nAccept-Ranges: bytes\r\nContent-Type: video/mp4\r\nContent-Length: "
                + QByteArray::number(m_body.size()) + "\r\n\r\n";
        }
        socket->write(head);
        stream->next = from;
        stream->end = m_body.size();
        sendDue();
    }

    // Live answers get one tick's share, film answers what the socket takes.
    void sendDue()
    {
        if (m_silent)
            return;
        for (Stream &stream : m_streams) {
            if (!stream.socket || !stream.answered || stream.next >= stream.end)
                continue;
            // A live answer starts with a burst of two seconds, as providers send one.
            qint64 until = m_kind == Kind::live ? std::max(stream.next + m_bytesPerTick, m_bytesPerTick * kBurstTicks)
                                                : stream.end;
            const bool cut = m_cutAt >= 0 && until >= m_cutAt && stream.next < m_cutAt;
            if (cut)
                until = m_cutAt;
            until = std::min(until, stream.end);
            if (m_kind == Kind::film && stream.socket->bytesToWrite() > 1024 * 1024)
                continue;
            stream.socket->write(m_body.constData() + stream.next, until - stream.next);
            stream.next = until;
            // The answer ends here: a socket still flushing when the next tick
            // comes must not be sent the rest.
            if (cut) {
                stream.end = stream.next;
                m_server.close();
            }
            if (stream.next >= stream.end)
                stream.socket->disconnectFromHost();
        }
    }

    Kind m_kind;
    QByteArray m_body;
    qint64 m_bytesPerTick = 0;
    QTcpServer m_server;
    quint16 m_port = 0;
    QTimer m_ticker;
    QList<Stream> m_streams;
    int m_requests = 0;
    qint64 m_cutAt = -1;
    bool m_silent = false;
};

}  // namespace tovik::test
