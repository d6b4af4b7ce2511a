#include "data/catalog_disk_cache.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/settings_service.h"
#include "data/address_mask.h"
#include "data/catalog_json.h"
#include "data/json_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>
#include <QtConcurrent>
#include <cstring>
#include <simdjson.h>

namespace tovik {

namespace {

constexpr int kFileVersion = 1;

constexpr qsizetype kWriteChunkBytes = 1 << 20;

// The file's JSON written in chunks, so a large catalogue never sits in
// memory a second time as one text; false when a write falls short.
bool writeFileJson(AtomicFileWriter &file, const CacheWriteJob &job)
{
    const AddressMask mask(job.username, job.password);
    JsonWriter out;
    out.reserve(kWriteChunkBytes + (64 << 10));
    const auto drain = [&](qsizetype atLeast) {
        if (out.text().size() < atLeast)
            return true;
        const QByteArray chunk = out.take();
        out.reserve(kWriteChunkBytes + (64 << 10));
        return file.write(chunk);
    };
    out.beginObject();
    out.member("version", kFileVersion);
    out.member("format", job.formatKey);
    out.member("savedAt", job.savedAt.toMSecsSinceEpoch());
    out.key("categories");
    out.beginArray();
    for (const Category &category : job.section.categories)
        writeCategoryJson(out, category);
    out.endArray();
    out.key("items");
    out.beginArray();
    for (const CatalogItemPtr &item : job.section.items) {
        writeItemJson(out, *item, mask.masked(item->url));
        if (!drain(kWriteChunkBytes))
            return false;
    }
    out.endArray();
    out.endObject();
    return drain(0);
}

bool isIntegerEqual(simdjson::dom::element value, qint64 expected)
{
    return value.is_int64() && value.get_int64().value_unsafe() == expected;
}

// The file's bytes followed by the padding simdjson reads past the end, so
// the parser works on them in place instead of on a padded copy.
std::optional<QByteArray> readPadded(const QString &path, qsizetype &size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    size = 0;
    for (qsizetype want = qMax<qint64>(file.size(), 0) + 1;; want = size + qMax<qsizetype>(size / 2, 1 << 16)) {
        bytes.resize(want + qsizetype(simdjson::SIMDJSON_PADDING));
        const qint64 got = file.read(bytes.data() + size, want - size);
        if (got < 0)
            return std::nullopt;
        size += qsizetype(got);
        if (size < want)
            break;
    }
    std::memset(bytes.data() + size, 0, size_t(bytes.size() - size));
    return bytes;
}

std::optional<CachedSection> decodeFile(const QByteArray &bytes, qsizetype size, const CacheReadJob &job)
{
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (parser.parse(bytes.constData(), size_t(size), false).get(root) != simdjson::SUCCESS)
        return std::nullopt;

    simdjson::dom::element version;
    std::string_view format;
    int64_t savedAt = 0;
    simdjson::dom::array categories;
    simdjson::dom::array items;
    if (root["version"].get(version) != simdjson::SUCCESS || !isIntegerEqual(version, kFileVersion)
        || root["format"].get(format) != simdjson::SUCCESS
        || QString::fromUtf8(format.data(), qsizetype(format.size())) != job.formatKey
        || root["savedAt"].get(savedAt) != simdjson::SUCCESS
        || root["categories"].get(categories) != simdjson::SUCCESS
        || root["items"].get(items) != simdjson::SUCCESS)
        return std::nullopt;

    CachedSection cached;
    cached.savedAt = QDateTime::fromMSecsSinceEpoch(savedAt);
    for (simdjson::dom::element element : categories) {
        simdjson::dom::object object;
        if (element.get(object) == simdjson::SUCCESS)
            cached.section.categories.append(readCategoryJson(object));
    }
    const AddressMask mask(job.username, job.password);
    json::SharedTexts shared;
    cached.section.items.reserve(qsizetype(items.size()));
    for (simdjson::dom::element element : items) {
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            continue;
        std::optional<CatalogItem> item = readItemJson(object, shared);
        if (!item)
            return std::nullopt;
        std::optional<QString> url = mask.unmasked(item->url);
        if (!url)
            return std::nullopt;
        item->url = *std::move(url);
        cached.section.items.append(makeItem(std::move(*item)));
    }
    return cached;
}

QFileInfoList cacheFiles()
{
    return QDir(catalogCacheDirectory()).entryInfoList(QDir::Files | QDir::Hidden);
}

QFileInfoList accountCacheFiles(const QString &profileId)
{
    const QString prefix = fileSafeId(profileId) + u'.';
    QFileInfoList files = cacheFiles();
    files.removeIf([&](const QFileInfo &file) { return !file.fileName().startsWith(prefix); });
    return files;
}

qint64 totalSize(const QFileInfoList &files)
{
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    return total;
}

}  // namespace

bool CachedSection::isFresh(const QDateTime &now) const
{
    const qint64 age = savedAt.msecsTo(now);
    return age >= 0 && age < std::chrono::milliseconds(kCatalogCacheLifetime).count();
}

void writeCacheFile(const CacheWriteJob &job)
{
    try {
        AtomicFileWriter file(job.path);
        if (file.open() && writeFileJson(file, job))
            file.commit();
    } catch (...) {
        // A cache write that fails keeps the old file.
    }
}

std::optional<CachedSection> readCacheFile(const CacheReadJob &job)
{
    try {
        qsizetype size = 0;
        const std::optional<QByteArray> bytes = readPadded(job.path, size);
        return bytes ? decodeFile(*bytes, size, job) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

QString fileSafeId(const QString &id)
{
    QString safe = id;
    for (QChar &c : safe) {
        const char16_t unit = c.unicode();
        const bool kept = (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z')
            || (unit >= u'0' && unit <= u'9') || unit == u'_' || unit == u'-';
        if (!kept)
            c = u'_';
    }
    return safe;
}

QString catalogCacheDirectory()
{
    static const QString folder = [] {
        const QString path = appSupportPath(QStringLiteral("catalog"));
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

QString cacheFilePath(const QString &profileId, CatalogMode mode)
{
    return catalogCacheDirectory() + u'/' + fileSafeId(profileId) + u'.' + catalogModeName(mode)
        + QStringLiteral(".json");
}

CatalogDiskCache::CatalogDiskCache(const SettingsService &settings, const Clock &clock)
    : m_settings(settings), m_clock(clock)
{
}

namespace {

struct CacheCredentials {
    QString username;
    QString password;
};

// The account's own credentials; a playlist address carries them in its query
// instead, and the provider's entry addresses repeat them as path segments.
CacheCredentials cacheCredentials(const Profile &profile)
{
    if (profile.kind == ProfileKind::m3uUrl && profile.username.isEmpty() && profile.password.isEmpty()) {
        const QUrlQuery query{QUrl(profile.m3uUrl)};
        return {query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
                query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)};
    }
    return {profile.username, profile.password};
}

}  // namespace

QFuture<void> CatalogDiskCache::saveSection(const Profile &profile, CatalogMode mode,
                                            const CatalogSection &section) const
{
    if (section.items.isEmpty())
        return QtFuture::makeReadyFuture();
    const CacheCredentials credentials = cacheCredentials(profile);
    CacheWriteJob job{cacheFilePath(profile.id, mode), section, credentials.username,
                      credentials.password, m_settings.cacheFormatKey(), m_clock.now()};
    return QtConcurrent::run([job = std::move(job)] { writeCacheFile(job); });
}

QFuture<std::optional<CachedSection>> CatalogDiskCache::readSection(const Profile &profile, CatalogMode mode) const
{
    const QString path = cacheFilePath(profile.id, mode);
    if (!QFileInfo::exists(path))
        return QtFuture::makeReadyFuture(std::optional<CachedSection>());
    const CacheCredentials credentials = cacheCredentials(profile);
    CacheReadJob job{path, credentials.username, credentials.password, m_settings.cacheFormatKey()};
    return QtConcurrent::run([job = std::move(job)] { return readCacheFile(job); });
}

void CatalogDiskCache::deleteAccountCache(const QString &profileId) const
{
    for (const QFileInfo &file : accountCacheFiles(profileId))
        QFile::remove(file.filePath());
}

qint64 CatalogDiskCache::accountCacheSize(const QString &profileId) const
{
    return totalSize(accountCacheFiles(profileId));
}

qint64 CatalogDiskCache::catalogCacheSize() const
{
    return totalSize(cacheFiles());
}

}  // namespace tovik
