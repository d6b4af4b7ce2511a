#include "data/catalog_disk_cache.h"

#include "core/app_paths.h"
#include "core/settings_service.h"
#include "data/catalog_json.h"
#include "data/json_writer.h"
#include "data/uri_component.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>
#include <filesystem>
#include <simdjson.h>

namespace tovik {

namespace {

constexpr int kFileVersion = 1;
const QString kAccountMark = QStringLiteral("/~account~/");
const QString kSecretMark = QStringLiteral("/~secret~/");

void replaceFirst(QString &text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
}

// The address segments "/<user>/" and "/<password>/" and their stand-ins.
class AddressMask {
public:
    AddressMask(const QString &encodedUsername, const QString &encodedPassword)
        : m_account(segment(encodedUsername)), m_secret(segment(encodedPassword)),
          m_hasAccount(!encodedUsername.isEmpty()), m_hasSecret(!encodedPassword.isEmpty())
    {
    }

    QString masked(QString url) const
    {
        if (m_hasAccount)
            replaceFirst(url, m_account, kAccountMark);
        if (m_hasSecret)
            replaceFirst(url, m_secret, kSecretMark);
        return url;
    }

    QString unmasked(QString url) const
    {
        replaceFirst(url, kAccountMark, m_account);
        replaceFirst(url, kSecretMark, m_secret);
        return url;
    }

private:
    static QString segment(const QString &value) { return u'/' + value + u'/'; }

    QString m_account;
    QString m_secret;
    bool m_hasAccount;
    bool m_hasSecret;
};

QByteArray encodeFile(const CacheWriteJob &job)
{
    const AddressMask mask(job.encodedUsername, job.encodedPassword);
    JsonWriter out;
    out.reserve(job.section.items.size() * 256);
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
    for (const CatalogItemPtr &item : job.section.items)
        writeItemJson(out, *item, mask.masked(item->url));
    out.endArray();
    out.endObject();
    return out.take();
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// Moves `from` over `to`, replacing an existing file (QFile::rename refuses to).
bool replaceFile(const QString &from, const QString &to)
{
    std::error_code failure;
    std::filesystem::rename(nativePath(from), nativePath(to), failure);
    return !failure;
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

bool isIntegerEqual(simdjson::dom::element value, qint64 expected)
{
    return value.is_int64() && value.get_int64().value_unsafe() == expected;
}

std::optional<CachedSection> decodeFile(const QByteArray &bytes, const CacheReadJob &job)
{
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (parser.parse(bytes.constData(), size_t(bytes.size())).get(root) != simdjson::SUCCESS)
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
    const AddressMask mask(job.encodedUsername, job.encodedPassword);
    cached.section.items.reserve(qsizetype(items.size()));
    for (simdjson::dom::element element : items) {
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            continue;
        std::optional<CatalogItem> item = readItemJson(object);
        if (!item)
            return std::nullopt;
        item->url = mask.unmasked(item->url);
        cached.section.items.append(makeItem(std::move(*item)));
    }
    return cached;
}

QFileInfoList cacheFiles()
{
    return QDir(catalogCacheDirectory()).entryInfoList(QDir::Files | QDir::Hidden);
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
        const QString part = job.path + QStringLiteral(".part");
        if (writeWhole(part, encodeFile(job)))
            replaceFile(part, job.path);
    } catch (...) {
        // A cache write that fails keeps the old file.
    }
}

std::optional<CachedSection> readCacheFile(const CacheReadJob &job)
{
    try {
        QFile file(job.path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        return decodeFile(bytes, job);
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

QFuture<void> CatalogDiskCache::saveSection(const Profile &profile, CatalogMode mode,
                                            const CatalogSection &section) const
{
    if (section.items.isEmpty())
        return QtFuture::makeReadyFuture();
    CacheWriteJob job{cacheFilePath(profile.id, mode), section, encodeUriComponent(profile.username),
                      encodeUriComponent(profile.password), m_settings.cacheFormatKey(), m_clock.now()};
    return QtConcurrent::run([job = std::move(job)] { writeCacheFile(job); });
}

QFuture<std::optional<CachedSection>> CatalogDiskCache::readSection(const Profile &profile, CatalogMode mode) const
{
    const QString path = cacheFilePath(profile.id, mode);
    if (!QFileInfo::exists(path))
        return QtFuture::makeReadyFuture(std::optional<CachedSection>());
    CacheReadJob job{path, encodeUriComponent(profile.username), encodeUriComponent(profile.password),
                     m_settings.cacheFormatKey()};
    return QtConcurrent::run([job = std::move(job)] { return readCacheFile(job); });
}

void CatalogDiskCache::deleteAccountCache(const QString &profileId) const
{
    const QString prefix = fileSafeId(profileId) + u'.';
    for (const QFileInfo &file : cacheFiles()) {
        if (file.fileName().startsWith(prefix))
            QFile::remove(file.filePath());
    }
}

qint64 CatalogDiskCache::catalogCacheSize() const
{
    qint64 total = 0;
    for (const QFileInfo &file : cacheFiles())
        total += file.size();
    return total;
}

}  // namespace tovik
