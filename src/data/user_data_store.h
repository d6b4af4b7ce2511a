#pragma once

#include "data/profile.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace tovik {

class PreferencesStore;
class SecureStore;
class SettingsService;

struct WatchProgress {
    qint64 position = 0;  // whole seconds
    qint64 duration = 0;  // whole seconds; 0 when unknown

    bool operator==(const WatchProgress &) const = default;
};

using WatchProgressMap = QMap<QString, WatchProgress>;

// The secure-store key of an account's password.
QString passwordKey(const QString &profileId);
// The secure-store key of a playlist address, which carries the user name and
// password in its query; the profile on disk keeps it masked.
QString playlistAddressKey(const QString &profileId);

// What the viewer saves: accounts with their passwords, the active account and,
// per account, favourites, the keep-watching list and watch positions. It keeps
// no state: every call reads the stores anew and writes back at once, so any
// number of screens may each hold their own instance.
//
// Bad stored data never makes a read fail. A store that refuses a write makes
// the writer throw FileSystemError (its message names no credential).
class UserDataStore {
public:
    // Over the stores shared by the whole run.
    UserDataStore();
    UserDataStore(PreferencesStore &preferences, SecureStore &secure, const SettingsService &settings);

    // Accounts that cannot be read now (bad JSON, a failed password read) are
    // left out, but their stored text survives every later write of the list.
    // An address account saved with its address in the clear has it moved to
    // the secure store.
    QList<Profile> loadAccounts() const;
    std::optional<QString> activeAccountId() const;
    void setActiveAccountId(const QString &id);
    std::optional<Profile> activeAccount() const;
    // Inserts or replaces by id. The password and a playlist address are stored
    // first; when the secure store refuses them nothing is saved.
    void saveAccount(const Profile &profile);
    Profile saveAndActivate(const Profile &profile);
    // The account's favourites, keep-watching and watch positions stay stored.
    void deleteAccount(const QString &id);

    QSet<QString> favoriteIds(const QString &profileId) const;
    QSet<QString> toggleFavorite(const QString &profileId, const QString &itemId);

    QStringList continueWatchingIds(const QString &profileId) const;
    QStringList addToContinueWatching(const QString &profileId, const QString &itemId);
    QStringList removeFromContinueWatching(const QString &profileId, const QSet<QString> &itemIds);
    QStringList clearContinueWatchingByPrefix(const QString &profileId, const QStringList &prefixes);

    WatchProgressMap watchProgressMap(const QString &profileId) const;
    // Called every few seconds during playback: one value written, and nothing
    // when the position is unchanged.
    void saveWatchProgress(const QString &profileId, const QString &itemId, qint64 position, qint64 duration);
    void clearProgressByPrefix(const QString &profileId, const QStringList &prefixes);

    static constexpr int kMaxFavorites = 2000;

private:
    QStringList storedList(const QString &key) const;
    void writeList(const QString &key, const QStringList &list);
    void writeProgress(const QString &profileId, const WatchProgressMap &map);

    PreferencesStore &m_preferences;
    SecureStore &m_secure;
    const SettingsService &m_settings;
};

}  // namespace tovik
