/*
 * Serves one in-memory picture over loopback HTTP, so that a test can load it through the real
 * network path and count what arrived. The constructor encodes the picture and starts listening.
 * accept() hooks up each connection, counts a request once the end of its header is seen, and then
 * answers at once or, while `holding` is set, parks the socket until release(). Signals drive the
 * work, so the test's event loop must turn before a request is taken.
 */
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace tovik::test {

// A picture server on 127.0.0.1 that counts what reaches it: /poster.png is
// a PNG of one colour (kPosterColor), every other path 404.
class PictureServer : public QObject {
public:
    static constexpr QRgb kPosterColor = 0xff2080c0;

    PictureServer()
    {
        QImage picture(300, 450, QImage::Format_RGB32);
        picture.fill(kPosterColor);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        connect(&m_server, &QTcpServer::newConnection, this, &PictureServer::accept);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    // The port is whatever the system gave listen(), so addresses differ between runs. `path` must
    // bring its own leading slash.
    QString address(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    int connections = 0;
    int requests = 0;
    // Requests taken but not answered until release().
    bool holding = false;
    void release()
    {
        holding = false;
        // A held socket deletes itself when its client hangs up; its QPointer is then null and the
        // entry is skipped.
        for (const auto &[socket, found] : std::as_const(m_held)) {
            if (socket)
                answer(socket, found);
        }
        m_held.clear();
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++connections;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray head = socket->readAll();
                if (!head.contains("\r\n\r\n"))
                    return;
                ++requests;
                // The space after the path makes the match exact: "/poster.png?x" gets the 404.
                const bool found = head.startsWith("GET /poster.png ");
                if (holding)
                    m_held.append({socket, found});
                else
                    answer(socket, found);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket *socket, bool found)
    {
        const QByteArray body = found ? m_png : QByteArray("missing");
        socket->write((found ? "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Length: ") + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the bytes still waiting have been written, so the answer isn't cut
        // short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_png;
    QList<std::pair<QPointer<QTcpSocket>, bool>> m_held;
};

}  // namespace tovik::test
