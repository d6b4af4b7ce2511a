#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <atomic>

class QThread;

namespace tovik {

// Writes one download's file on the disk thread, so a slow disk never holds up
// the window. Chunks are written in the order given; the first failure stops
// the writing and is told once.
class DownloadFileWriter : public QObject {
    Q_OBJECT

public:
    enum class Ending { keepFile, removeFile };

    // Lives on `diskThread` from here on; delete it with deleteLater.
    DownloadFileWriter(QThread &diskThread, const QString &path, bool append);

    void write(const QByteArray &chunk);
    // Flushes and closes the file (then removes it for removeFile) and tells its length.
    void finish(Ending ending);
    // Bytes given but not yet on disk.
    qint64 pendingBytes() const { return m_pending; }

signals:
    void written();  // a chunk was handled
    void writeFailed();  // once, at the first failure
    void finished(bool ok, qint64 length);

private:
    bool ensureOpen();
    void markFailed();

    QFile m_file;
    bool m_append;
    bool m_ok = true;
    std::atomic<qint64> m_pending{0};
};

}  // namespace tovik
