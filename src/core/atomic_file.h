#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace tovik {

// Every temporary of an atomic write ends with this; a file with it left
// behind belongs to a run that ended mid-write.
inline constexpr QLatin1StringView kTemporarySuffix{".part"};

// Replaces a file so that readers see either the old or the whole new
// content. The bytes go to a temporary in the same folder; every write and the
// final flush to disk are checked before the temporary takes the file's name
// (Qt 6.4's QSaveFile::commit ignores a failed flush). Each write starts on
// its way to the disk at once, so a file written in pieces is mostly there by
// the time of the flush. Any failure keeps the old file and removes the temporary.
//
//     AtomicFileWriter out(path);
//     bool ok = out.open() && out.write(head) && out.write(body) && out.commit();
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(QString path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // Creates the folder when missing and the temporary.
    bool open();
    bool write(QByteArrayView bytes);
    bool commit();
    // What went wrong, with the file's path; empty while nothing failed.
    const QString &errorString() const { return m_error; }

private:
    bool fail(const QString &reason);
    void discardTemporary();

    QString m_path;
    QFile m_temporary;
    qint64 m_written = 0;
    QString m_error;
};

// The one-call form; false (and the reason in *error when given) on failure.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *error = nullptr);

// Removes the temporaries directly in folder; returns how many went.
int sweepStaleTemporaries(const QString &folder);

}  // namespace tovik
