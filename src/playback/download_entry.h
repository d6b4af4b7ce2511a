#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace tovik {

enum class DownloadKind { movie, episode };
enum class DownloadStatus { queued, running, paused, done, failed };

// One saved or saving film or episode, keyed by its catalogue item id.
struct DownloadEntry {
    QString id;
    QString name;
    QString subtitle;
    QString url;
    QString path;
    DownloadKind kind = DownloadKind::movie;
    QString logo;
    // The film's or series' category, which the parental filter follows; empty
    // in an index written before it was kept.
    QString categoryId;
    qint64 received = 0;
    qint64 total = 0;  // 0: unknown
    DownloadStatus status = DownloadStatus::queued;
    // The server's name for the file's version (entity tag or date), sent as
    // If-Range when the file is continued; empty when it gave none.
    QString validator;
    QString error;  // the last run's failure text; never stored

    // Stored statuses other than done and failed come back paused: nothing
    // runs after a restart until the viewer asks.
    static DownloadEntry fromJson(const QJsonObject &object);
};

// The download index: a JSON array of the entries in order, without their error texts.
QByteArray encodeDownloadIndex(const QList<DownloadEntry> &entries);

QString downloadStatusName(DownloadStatus status);
QString downloadKindName(DownloadKind kind);

// None while the size is unknown.
std::optional<double> downloadProgress(const DownloadEntry &entry);

// "1.50 GB", "50.0 MB".
QString formatSize(qint64 bytes);
// "received / total", the received size alone while the total is unknown, "" before the first byte.
QString downloadSizeText(const DownloadEntry &entry);
// "%42".
QString percentText(double progress);

}  // namespace tovik
