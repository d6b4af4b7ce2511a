/*
 * Saves the latest index text to the secure store on a single worker thread. save() only replaces
 * the waiting text and starts drain() if none is running; drain() writes until nothing waits.
 * Texts that arrive during a write replace one another, so only the newest is written next.
 */
#include "playback/download_index_writer.h"

#include "core/secure_store.h"

#include <utility>

namespace tovik {

DownloadIndexWriter::DownloadIndexWriter(SecureStore &store, QString key, QObject *parent)
    : QObject(parent), m_store(store), m_key(std::move(key))
{
    m_pool.setMaxThreadCount(1);
}

DownloadIndexWriter::~DownloadIndexWriter()
{
    // Lets drain() finish, so the last text is written while the members it uses still exist.
    m_pool.waitForDone();
}

void DownloadIndexWriter::save(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_waiting = text;
    if (m_writing)
        return;
    m_writing = true;
    m_pool.start([this] { drain(); });
}

bool DownloadIndexWriter::isIdle() const
{
    QMutexLocker lock(&m_mutex);
    return !m_writing;
}

void DownloadIndexWriter::drain()
{
    for (;;) {
        QString text;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_waiting) {
                // Cleared under the same lock that found nothing waiting; otherwise a save() in
                // between would see a running writer and its text would stay unwritten.
                m_writing = false;
                return;
            }
            text = *std::exchange(m_waiting, std::nullopt);
        }
        const bool ok = m_store.write(m_key, text);
        // Queued so that saved() is emitted on this object's thread, not on the worker.
        QMetaObject::invokeMethod(
            this, [this, ok] { emit saved(ok); }, Qt::QueuedConnection);
    }
}

}  // namespace tovik
