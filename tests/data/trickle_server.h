#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tovik::test {

// An HTTP server on 127.0.0.1 that answers each connection with the next of
// its bodies, written a few bytes at a time so the reader sees every kind of
// cut; a body marked cut stops halfway and the connection closes. A body
// without a declared length ends where the connection closes.
class TrickleServer : public QObject {
public:
    struct Reply {
        QByteArray body;
        bool cut = false;
        bool declaredLength = true;
        QByteArray headers = {};  // more header lines, each ending in "\r\n"
    };

    TrickleServer(QList<Reply> replies, int pieceBytes) : m_replies(std::move(replies)), m_pieceBytes(pieceBytes)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int connections() const { return m_connections; }

private:
    void serve(QTcpSocket *socket)
    {
        const Reply reply = m_replies.value(m_connections++, Reply{"[]", false});
        const QByteArray length =
            reply.declaredLength ? "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n" : QByteArray();
        const QByteArray bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n" + length
            + reply.headers + "\r\n" + (reply.cut ? reply.body.left(reply.body.size() / 2) : reply.body);
        auto *request = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request, bytes] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n") || socket->property("answering").toBool())
                return;
            socket->setProperty("answering", true);
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent, bytes] {
                socket->write(bytes.mid(*sent, m_pieceBytes));
                socket->flush();
                *sent += m_pieceBytes;
                if (*sent >= bytes.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(1);
        });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
            delete request;
            socket->deleteLater();
        });
    }

    QTcpServer m_server;
    QList<Reply> m_replies;
    int m_pieceBytes;
    int m_connections = 0;
};

}  // namespace tovik::test
