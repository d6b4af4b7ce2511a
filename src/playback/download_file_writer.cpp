/*
 * Queues each chunk and the final close as calls on the disk thread, where the file is opened on
 * first use. Calls made from one other thread run in the order they were made, so finish() comes
 * after the chunks given before it. m_ok is touched only inside these queued calls and needs no
 * lock; the pending count is shared with the caller and is atomic.
 */
#include "playback/download_file_writer.h"

#include <QFileInfo>
#include <QThread>

namespace tovik {

DownloadFileWriter::DownloadFileWriter(QThread &diskThread, const QString &path, bool append)
    : m_file(path), m_append(append)
{
    // The file is a member and not a child object, so moving this object would not take it along.
    m_file.moveToThread(&diskThread);
    moveToThread(&diskThread);
}

void DownloadFileWriter::write(const QByteArray &chunk)
{
    // Counted before queueing, so pendingBytes() includes chunks still waiting their turn.
    m_pending += chunk.size();
    QMetaObject::invokeMethod(this, [this, chunk] {
        if (m_ok && ensureOpen() && m_file.write(chunk) != chunk.size())
            markFailed();
        // Taken off after a failure too, so a caller waiting for the count to fall is not left
        // hanging.
        m_pending -= chunk.size();
        emit written();
    });
}

void DownloadFileWriter::finish(Ending ending)
{
    QMetaObject::invokeMethod(this, [this, ending] {
        if (m_ok)
            ensureOpen();  // an empty body still leaves its (empty) file
        if (m_file.isOpen()) {
            if (!m_file.flush())
                markFailed();
            m_file.close();
            if (m_file.error() != QFileDevice::NoError)
                markFailed();
        }
        if (ending == Ending::removeFile)
            QFile::remove(m_file.fileName());
        // Measured after the removal, so a removed file reports length 0.
        const QFileInfo info(m_file.fileName());
        emit finished(m_ok, info.exists() ? info.size() : 0);
    });
}

bool DownloadFileWriter::ensureOpen()
{
    if (m_file.isOpen())
        return true;
    const QIODevice::OpenMode mode = m_append ? QIODevice::Append : QIODevice::Truncate;
    if (!m_file.open(QIODevice::WriteOnly | mode)) {
        markFailed();
        return false;
    }
    return true;
}

void DownloadFileWriter::markFailed()
{
    if (!m_ok)
        return;
    m_ok = false;
    emit writeFailed();
}

}  // namespace tovik
