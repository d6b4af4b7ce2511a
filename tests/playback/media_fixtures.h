/*
 * Gives tests media to open: a fixture's path on disk, the same folder over HTTP, and an address
 * that refuses the connection. The server listens on a thread of its own, which the destructor
 * stops and then joins.
 */
#pragma once

#include <QDir>
#include <QString>
#include <QTcpServer>
#include <httplib.h>
#include <thread>

namespace tovik::test {

inline QString mediaPath(const QString &name)
{
    return QDir(QStringLiteral(TOVIK_TEST_MEDIA_DIR)).filePath(name);
}

// Serves the media fixtures on 127.0.0.1 with Range support; any other path gives 404.
class MediaServer {
public:
    MediaServer()
    {
        m_server.set_mount_point("/", TOVIK_TEST_MEDIA_DIR);
        // Bound on the calling thread, so the port is known before the other thread starts.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Returning sooner would hand out a server whose loop is not yet running.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~MediaServer()
    {
        m_server.stop();
        m_thread.join();
    }

    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path); }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// An address on 127.0.0.1 where nothing listens.
inline QString refusedUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read before close(), after which the port is reported as 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/red.mkv").arg(port);
}

}  // namespace tovik::test
