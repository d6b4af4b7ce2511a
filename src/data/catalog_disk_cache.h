#pragma once

#include "core/clock.h"
#include "core/secret_finder.h"
#include "data/catalog_model.h"
#include "data/profile.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <chrono>
#include <optional>

namespace tovik {

class SettingsService;

// The "version" of the files written and accepted.
inline constexpr int kCatalogFileVersion = 1;

// A cached copy younger than this is used without asking the provider.
inline constexpr std::chrono::hours kCatalogCacheLifetime{4};

struct CachedSection {
    CatalogSection section;
    QDateTime savedAt;  // local time
    // Written while segments that were nobody's secret were hidden: usable
    // when the provider cannot be reached, but never fresh.
    bool guessedMarks = false;

    // Saved less than kCatalogCacheLifetime before `now` (and not after it).
    bool isFresh(const QDateTime &now) const;
};

// Plain data handed to the workers, with the account's secrets as the viewer
// typed them.
struct CacheWriteJob {
    QString path;
    CatalogSection section;
    AccountSecrets secrets;
    QString formatKey;
    QDateTime savedAt;
};

struct CacheReadJob {
    QString path;
    AccountSecrets secrets;
    QString formatKey;
};

// Worker bodies; neither fails.
void writeCacheFile(const CacheWriteJob &job);
std::optional<CachedSection> readCacheFile(const CacheReadJob &job);

// Every character outside A-Z, a-z, 0-9, "_" and "-" made "_".
QString fileSafeId(const QString &id);
// "catalog" in the application-support folder, created on first use.
QString catalogCacheDirectory();
// <folder>/<file-safe id>.<mode>.json
QString cacheFilePath(const QString &profileId, CatalogMode mode);

// One JSON file per account and mode, with the account's own secrets masked
// in every address (AddressMask). Failures are never reported: a read that
// fails gives nothing, a write that fails keeps the old file.
class CatalogDiskCache {
public:
    explicit CatalogDiskCache(const SettingsService &settings, const Clock &clock = Clock::system());

    // Writes on a worker when the section has items; the future ends when the file is in place.
    QFuture<void> saveSection(const Profile &profile, CatalogMode mode, const CatalogSection &section) const;
    // Nothing when the file is missing, unreadable, of another version or format key,
    // or holds a mark the account has no value for.
    QFuture<std::optional<CachedSection>> readSection(const Profile &profile, CatalogMode mode) const;
    void deleteAccountCache(const QString &profileId) const;
    // Bytes of the account's files: what deleteAccountCache removes.
    qint64 accountCacheSize(const QString &profileId) const;
    // Bytes of every file in the folder, leftovers included.
    qint64 catalogCacheSize() const;

private:
    const SettingsService &m_settings;
    const Clock &m_clock;
};

}  // namespace tovik
