#include "core/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace tovik {

namespace {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Writes that the system cached may still fail on their way to the disk
// (a full disk, delayed allocation); only a sync tells.
bool syncToDisk(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// Starts the disk writes of bytes just written without waiting for them, so
// that the sync at the end waits only for the last of a large file.
void startWriteBack(QFile &file, qint64 offset, qint64 bytes)
{
#ifdef Q_OS_LINUX
    ::sync_file_range(file.handle(), offset, bytes, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file);
    Q_UNUSED(offset);
    Q_UNUSED(bytes);
#endif
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(QString path) : m_path(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter()
{
    discardTemporary();
}

bool AtomicFileWriter::open()
{
    const QFileInfo target(m_path);
    if (!QDir().mkpath(target.absolutePath()))
        return fail(QStringLiteral("cannot create the folder"));
    // A name of its own, so that two writers of one file never share a temporary.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
        m_temporary.setFileName(target.absoluteFilePath() + u'.' + suffix + kTemporarySuffix);
        // Unbuffered, so that each write reports its own failure.
        if (m_temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (!QFileInfo::exists(m_temporary.fileName()))
            break;
    }
    const QString reason = m_temporary.errorString();
    m_temporary.setFileName(QString());  // not ours to remove
    return fail(reason);
}

bool AtomicFileWriter::write(QByteArrayView bytes)
{
    if (!m_temporary.isOpen())
        return fail(QStringLiteral("not open"));
    if (m_temporary.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(m_temporary.errorString());
    startWriteBack(m_temporary, m_written, bytes.size());
    m_written += bytes.size();
    return true;
}

bool AtomicFileWriter::commit()
{
    if (!m_temporary.isOpen())
        return fail(QStringLiteral("not open"));
    if (!syncToDisk(m_temporary))
        return fail(QStringLiteral("flush to disk failed"));
    m_temporary.close();
    if (m_temporary.error() != QFileDevice::NoError)
        return fail(m_temporary.errorString());
    std::error_code renamed;
    std::filesystem::rename(nativePath(m_temporary.fileName()), nativePath(m_path), renamed);
    if (renamed)
        return fail(QString::fromStdString(renamed.message()));
    m_temporary.setFileName(QString());
    return true;
}

bool AtomicFileWriter::fail(const QString &reason)
{
    m_error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_path), reason);
    discardTemporary();
    return false;
}

void AtomicFileWriter::discardTemporary()
{
    m_temporary.close();
    if (!m_temporary.fileName().isEmpty()) {
        QFile::remove(m_temporary.fileName());
        m_temporary.setFileName(QString());
    }
}

bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *error)
{
    AtomicFileWriter out(path);
    const bool written = out.open() && out.write(bytes) && out.commit();
    if (!written && error)
        *error = out.errorString();
    return written;
}

int sweepStaleTemporaries(const QString &folder)
{
    int removed = 0;
    const QStringList names = QDir(folder).entryList({u'*' + kTemporarySuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        removed += QFile::remove(QDir(folder).filePath(name)) ? 1 : 0;
    return removed;
}

}  // namespace tovik
