/*
 * Converts download entries to and from the stored JSON index and formats their sizes and progress
 * for display. Reading is lenient: a missing or mistyped field becomes an empty text, a zero or a
 * default, and no entry is rejected. Status and kind are stored by the names given here, and
 * reading compares against the same functions, so changing a name changes how existing indexes are
 * read. The display helpers treat a total below 1 as unknown.
 */
#include "playback/download_entry.h"

#include "data/json_writer.h"

#include <QJsonValue>
#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    // An id stored as a number still reads as text: 12345 gives "12345". Seventeen significant
    // digits are enough to tell any two doubles apart, where the default of six would turn 1234567
    // into "1.23457e+06".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, arrays, objects and missing keys all read as empty text.
    return {};
}

DownloadStatus storedStatus(const QString &name)
{
    if (name == downloadStatusName(DownloadStatus::done))
        return DownloadStatus::done;
    if (name == downloadStatusName(DownloadStatus::failed))
        return DownloadStatus::failed;
    // Takes in queued, running and paused as well as a missing or unknown name.
    return DownloadStatus::paused;
}

}  // namespace

QString downloadStatusName(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::queued:
        return QStringLiteral("queued");
    case DownloadStatus::running:
        return QStringLiteral("running");
    case DownloadStatus::paused:
        return QStringLiteral("paused");
    case DownloadStatus::done:
        return QStringLiteral("done");
    case DownloadStatus::failed:
        return QStringLiteral("failed");
    }
    return {};
}

QString downloadKindName(DownloadKind kind)
{
    return kind == DownloadKind::episode ? QStringLiteral("episode") : QStringLiteral("movie");
}

DownloadEntry DownloadEntry::fromJson(const QJsonObject &object)
{
    DownloadEntry entry;
    entry.id = text(object, "id");
    entry.name = text(object, "name");
    entry.subtitle = text(object, "subtitle");
    entry.url = text(object, "url");
    entry.path = text(object, "path");
    entry.logo = text(object, "logo");
    entry.categoryId = text(object, "category");
    // Anything but the exact episode name, even a missing kind, reads as a movie.
    entry.kind =
        text(object, "kind") == downloadKindName(DownloadKind::episode) ? DownloadKind::episode : DownloadKind::movie;
    // JSON numbers are read as doubles, which hold whole byte counts exactly up to 2^53. A missing
    // or non-numeric value gives 0, which for the total means unknown.
    entry.received = qint64(object.value(QLatin1String("received")).toDouble());
    entry.total = qint64(object.value(QLatin1String("total")).toDouble());
    entry.status = storedStatus(text(object, "status"));
    entry.validator = text(object, "validator");
    return entry;
}

QByteArray encodeDownloadIndex(const QList<DownloadEntry> &entries)
{
    JsonWriter json;
    json.beginArray();
    for (const DownloadEntry &entry : entries) {
        json.beginObject();
        json.member("id", entry.id);
        json.member("name", entry.name);
        json.member("subtitle", entry.subtitle);
        json.member("url", entry.url);
        json.member("path", entry.path);
        json.member("kind", downloadKindName(entry.kind));
        json.member("logo", entry.logo);
        json.member("category", entry.categoryId);
        json.member("received", entry.received);
        json.member("total", entry.total);
        json.member("status", downloadStatusName(entry.status));
        // Left out when empty; fromJson() reads the missing key back as the same empty text.
        if (!entry.validator.isEmpty())
            json.member("validator", entry.validator);
        json.endObject();
    }
    json.endArray();
    return json.take();
}

std::optional<double> downloadProgress(const DownloadEntry &entry)
{
    // Also keeps the division below from dividing by zero.
    if (entry.total < 1)
        return std::nullopt;
    // Clamped because the received count can pass a total that was stated too low: 150 of 100
    // bytes gives 1.0, not 1.5.
    return std::clamp(double(entry.received) / double(entry.total), 0.0, 1.0);
}

QString formatSize(qint64 bytes)
{
    // Units are binary: 52428800 bytes are 50.0 MB, and 1610612736 bytes are 1536 MB, shown as
    // 1.50 GB.
    const double mb = double(bytes) / 1048576.0;
    if (mb >= 1024)
        return QString::number(mb / 1024, 'f', 2) + QStringLiteral(" GB");
    return QString::number(mb, 'f', 1) + QStringLiteral(" MB");
}

QString downloadSizeText(const DownloadEntry &entry)
{
    // For example 52428800 of 1610612736 bytes gives "50.0 MB / 1.50 GB".
    if (entry.total > 0)
        return formatSize(entry.received) + QStringLiteral(" / ") + formatSize(entry.total);
    if (entry.received < 1)
        return {};
    return formatSize(entry.received);
}

QString percentText(double progress)
{
    // Rounds to the nearest whole number: 0.426 gives "%43", and 0.996 already gives "%100" before
    // the download is complete.
    return QLatin1Char('%') + QString::number(std::lround(progress * 100));
}

}  // namespace tovik
