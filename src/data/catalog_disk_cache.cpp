#include "data/catalog_disk_cache.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/background_work.h"
#include "core/settings_service.h"
#include "data/address_mask.h"
#include "data/cache_file_reader.h"
#include "data/catalog_json.h"
#include "data/json_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tovik {

namespace {

constexpr qsizetype kWriteChunkBytes = 1 << 20;
constexpr qsizetype kReadChunkBytes = 1 << 20;

// The file's JSON written in chunks through one buffer, so a large catalogue
// never sits in memory a second time as one text; false when a write falls short.
bool writeFileJson(AtomicFileWriter &file, const CacheWriteJob &job)
{
    const AddressMask mask(job.secrets);
    JsonWriter out;
    out.reserve(kWriteChunkBytes + (64 << 10));
    const auto drain = [&](qsizetype atLeast) {
        if (out.text().size() < atLeast)
            return true;
        const bool written = file.write(out.text());
        out.clearText();
        return written;
    };
    out.beginObject();
    out.member("version", kCatalogFileVersion);
    out.member("format", job.formatKey);
    out.member("savedAt", job.savedAt.toMSecsSinceEpoch());
    out.key("categories");
    out.beginArray();
    for (const Category &category : job.section.categories)
        writeCategoryJson(out, category);
    out.endArray();
    out.key("items");
    out.beginArray();
    QByteArray url;
    for (const CatalogItemPtr &item : job.section.items) {
        url.resize(0);
        item->store()->appendUtf8(item->index(), ItemText::url, url);
        writeItemJson(out, *item, mask.masked(url));
        if (!drain(kWriteChunkBytes))
            return false;
    }
    out.endArray();
    out.endObject();
    return drain(0);
}

// The file read a chunk at a time straight into the reader.
std::optional<CachedSection> readFileChunks(const CacheReadJob &job)
{
    QFile file(job.path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    CacheFileReader reader(job);
    QByteArray chunk(kReadChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return reader.finish();
        reader.feed(std::string_view(chunk.constData(), size_t(got)));
    }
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
    return !guessedMarks && age >= 0 && age < std::chrono::milliseconds(kCatalogCacheLifetime).count();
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
        return readFileChunks(job);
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
{}

QFuture<void> CatalogDiskCache::saveSection(const Profile &profile, CatalogMode mode,
                                            const CatalogSection &section) const
{
    if (section.items.isEmpty())
        return QtFuture::makeReadyFuture();
    CacheWriteJob job{cacheFilePath(profile.id, mode), section, accountSecrets(profile), m_settings.cacheFormatKey(),
                      m_clock.now()};
    return runInBackground([job = std::move(job)] { writeCacheFile(job); });
}

QFuture<std::optional<CachedSection>> CatalogDiskCache::readSection(const Profile &profile, CatalogMode mode) const
{
    const QString path = cacheFilePath(profile.id, mode);
    if (!QFileInfo::exists(path))
        return QtFuture::makeReadyFuture(std::optional<CachedSection>());
    CacheReadJob job{path, accountSecrets(profile), m_settings.cacheFormatKey()};
    return runInBackground([job = std::move(job)] { return readCacheFile(job); });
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
