#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace tovik::test {

// An Xtream-like server on 127.0.0.1 whose film list comes in chunked
// transfer encoding, one chunk per entry, a few entries per turn of the event
// loop, as panels stream large lists. The categories answer comes whole. How
// the next list is sent is set before its request: every entry, or a cut
// (the connection closes) or a silence (the connection stays open, nothing
// more comes) after some entries.
class ChunkedStreamServer : public QObject {
public:
    struct Plan {
        int entries = 200;
        int entriesPerTurn = 8;
        int turnMs = 0;  // pause between turns
        int cutAfter = -1;  // entries sent before the connection closes; -1 = never
        int silentAfter = -1;  // entries sent before the server stops writing; -1 = never
    };

    ChunkedStreamServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void setPlan(const Plan &plan) { m_plan = plan; }
    int lists() const { return m_lists; }

    static QByteArray entry(int i)
    {
        return "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"Film " + QByteArray::number(i + 1)
            + "\",\"stream_type\":\"movie\",\"stream_id\":" + QByteArray::number(i + 1)
            + ",\"stream_icon\":\"\",\"added\":\"" + QByteArray::number(1700000000 + i)
            + "\",\"category_id\":\"1\",\"container_extension\":\"mp4\"}";
    }

private:
    static QByteArray chunk(const QByteArray &bytes)
    {
        return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
    }

    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n") || socket->property("answering").toBool())
                return;
            socket->setProperty("answering", true);
            if (request->contains("_categories")) {
                const QByteArray body = "[{\"category_id\":\"1\",\"category_name\":\"One\",\"parent_id\":0}]";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
                return;
            }
            ++m_lists;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n"
                          + chunk("["));
            stream(socket, m_plan, 0);
        });
    }

    void stream(QTcpSocket *socket, const Plan &plan, int sent)
    {
        for (int turn = 0; turn < plan.entriesPerTurn && sent < plan.entries; ++turn, ++sent) {
            if (sent == plan.cutAfter) {
                socket->disconnectFromHost();
                return;
            }
            if (sent == plan.silentAfter)
                return;
            socket->write(chunk((sent == 0 ? QByteArray() : QByteArray(",")) + entry(sent)));
        }
        if (sent == plan.entries) {
            socket->write(chunk("]") + "0\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        QTimer::singleShot(plan.turnMs, socket, [this, socket, plan, sent] { stream(socket, plan, sent); });
    }

    QTcpServer m_server;
    Plan m_plan;
    int m_lists = 0;
};

}  // namespace tovik::test
