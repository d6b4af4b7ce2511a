/*
 * Keeps accounts and what belongs to them as texts and string lists in the preferences store,
 * under keys that end in the account's id, while passwords and playlist addresses go to the secure
 * store. A change reads the stored value, edits a copy and writes the whole value back. Missing or
 * malformed values read as empty or are skipped, whereas a refused write ends the changing method
 * with an exception. Saving and deleting an account both deal with the secrets before the profile
 * list, so a failure part way can be retried.
 */
#include "data/user_data_store.h"

#include "core/errors.h"
#include "core/failure_log.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/settings_service.h"
#include "core/shared_stores.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace tovik {

namespace {

const QString kProfiles = QStringLiteral("profiles");
const QString kActiveProfileId = QStringLiteral("activeProfileId");

QString favoritesKey(const QString &profileId)
{
    return QStringLiteral("favorites_") + profileId;
}
QString continueKey(const QString &profileId)
{
    return QStringLiteral("continueWatching_") + profileId;
}
QString progressKey(const QString &profileId)
{
    return QStringLiteral("watchProgress_") + profileId;
}

[[noreturn]] void failWrite(const char *what)
{
    throw FileSystemError(QString::fromLatin1(what));
}

[[noreturn]] void failSecureWrite(const char *what)
{
    throw SecureStoreError(QString::fromLatin1(what));
}

// Valid JSON is not enough: an array gives nothing, and so does an empty text, which fails to
// parse.
std::optional<QJsonObject> decodeObject(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The id of a stored account text ("" when it has none); nothing when the
// text cannot be read, so that it matches no account and is kept as it is.
std::optional<QString> storedAccountId(const QString &text)
{
    const std::optional<QJsonObject> object = decodeObject(text);
    if (!object)
        return std::nullopt;
    const QJsonValue id = object->value(QLatin1StringView("id"));
    if (id.isString())
        return id.toString();
    if (id.isUndefined() || id.isNull())
        return QString();
    // An id of another type, such as the number 7, is not turned into text. The empty optional
    // differs from every id, even from an empty one.
    return std::nullopt;
}

// 0 when missing; nothing when not a number.
std::optional<qint64> wholeSeconds(const QJsonValue &value)
{
    if (value.isUndefined())
        return 0;
    if (!value.isDouble())
        return std::nullopt;
    // Fractions are dropped towards zero: 12.9 gives 12.
    const double seconds = std::trunc(value.toDouble());
    // The largest qint64 rounds up to 2^63 as a double, which no longer fits, so the upper bound
    // must be strict. Written as a negated range, the test turns away NaN as well.
    if (!(seconds > double(std::numeric_limits<qint64>::min()) && seconds < double(std::numeric_limits<qint64>::max())))
        return std::nullopt;
    return qint64(seconds);
}

// No prefixes match nothing, but an empty prefix matches every id.
bool startsWithAny(const QString &id, const QStringList &prefixes)
{
    for (const QString &prefix : prefixes) {
        if (id.startsWith(prefix))
            return true;
    }
    return false;
}

}  // namespace

QString passwordKey(const QString &profileId)
{
    return QStringLiteral("password_") + profileId;
}

UserDataStore::UserDataStore()
    : UserDataStore(SharedStores::preferences(), SharedStores::secure(), SettingsService::instance())
{}

UserDataStore::UserDataStore(PreferencesStore &preferences, SecureStore &secure, const SettingsService &settings)
    : m_preferences(preferences), m_secure(secure), m_settings(settings)
{}

// A key that was never written reads as an empty list, so a first change needs no special case.
QStringList UserDataStore::storedList(const QString &key) const
{
    return m_preferences.getStringList(key).value_or(QStringList());
}

void UserDataStore::writeList(const QString &key, const QStringList &list)
{
    if (!m_preferences.setStringList(key, list))
        failWrite("preferences not written");
}

QString playlistAddressKey(const QString &profileId)
{
    return QStringLiteral("playlistAddress_") + profileId;
}

// Although const, this may write to both stores when it moves an address, and activeAccount
// reaches it too. Each listed account costs at least one secure read once its text parses.
QList<Profile> UserDataStore::loadAccounts() const
{
    QList<Profile> accounts;
    QStringList texts = storedList(kProfiles);
    bool movedAddress = false;
    // The loop runs by reference because a moved address replaces its text in place. Skipped
    // accounts keep their text at the same position, so the rewrite after the loop carries them
    // along.
    for (QString &text : texts) {
        const std::optional<QJsonObject> object = decodeObject(text);
        if (!object)
            continue;
        const QString id = object->value(QLatin1StringView("id")).toString();
        const SecureRead password = m_secure.read(passwordKey(id));
        // Only a failed read leaves the account out; the status of a password that is merely
        // absent does not.
        if (password.status == SecureRead::Status::Failed)
            continue;
        std::optional<Profile> profile = Profile::fromJson(*object, password.value);
        if (!profile)
            continue;
        if (profile->kind == ProfileKind::m3uUrl) {
            // Taken before the secure address replaces it, since the test for a clear copy must
            // look at what the profile list holds.
            const QString onDisk = profile->m3uUrl;
            const SecureRead address = m_secure.read(playlistAddressKey(id));
            if (address.status == SecureRead::Status::Failed)
                continue;
            if (address.found())
                profile->m3uUrl = address.value;
            // An account saved before the address moved to the secure store
            // loses the clear copy only once the secure one is safe.
            const bool inClear = maskSecrets(onDisk) != onDisk;
            // An address already in the secure store wins and is not overwritten by the one on
            // disk. If the write is refused, the text stays as it was and the account still loads
            // with the address from disk.
            if (inClear && (address.found() || m_secure.write(playlistAddressKey(id), onDisk))) {
                text = QString::fromUtf8(profile->toJson());
                movedAddress = true;
            }
        }
        // This comes after the address is filled in, so the secrets are drawn from the full
        // address and not from its masked form.
        rememberAccountSecrets(profile->id, accountSecrets(*profile));
        accounts.append(std::move(*profile));
    }
    // A failed rewrite is tried again on the next read.
    if (movedAddress)
        m_preferences.setStringList(kProfiles, texts);
    return accounts;
}

std::optional<QString> UserDataStore::activeAccountId() const
{
    return m_preferences.getString(kActiveProfileId);
}

void UserDataStore::setActiveAccountId(const QString &id)
{
    if (!m_preferences.setString(kActiveProfileId, id))
        failWrite("preferences not written");
}

// The active id can name an account that is no longer listed or that loadAccounts left out for
// now. The result is then empty, but the stored id stays, so the account is active again once it
// can be read.
std::optional<Profile> UserDataStore::activeAccount() const
{
    const std::optional<QString> id = activeAccountId();
    if (!id)
        return std::nullopt;
    for (const Profile &profile : loadAccounts()) {
        if (profile.id == *id)
            return profile;
    }
    return std::nullopt;
}

void UserDataStore::saveAccount(const Profile &profile)
{
    // Done before the first write, so the secrets are registered even when a step below throws.
    rememberAccountSecrets(profile.id, accountSecrets(profile));
    // The password first: a refused password must leave no account without it,
    // and a retry then finds nothing to duplicate.
    if (!profile.password.isEmpty() && !m_secure.write(passwordKey(profile.id), profile.password))
        failSecureWrite("account password not stored");
    // An empty address, like an empty password above, skips the write and leaves any value already
    // stored under that key.
    if (profile.kind == ProfileKind::m3uUrl && !profile.m3uUrl.isEmpty()
        && !m_secure.write(playlistAddressKey(profile.id), profile.m3uUrl))
        failSecureWrite("playlist address not stored");

    // Stored texts are carried over unread, so an account that cannot be read
    // in this run is not lost.
    const QString json = QString::fromUtf8(profile.toJson());
    QStringList texts;
    bool placed = false;
    for (const QString &text : storedList(kProfiles)) {
        // The first text with this id gives its place to the new one, and further texts with the
        // same id are dropped: saving A over A, B, A leaves the new A, then B. A new id goes to
        // the end.
        if (storedAccountId(text) != profile.id) {
            texts.append(text);
        } else if (!placed) {
            texts.append(json);
            placed = true;
        }
    }
    if (!placed)
        texts.append(json);
    writeList(kProfiles, texts);
}

Profile UserDataStore::saveAndActivate(const Profile &profile)
{
    saveAccount(profile);
    // Reached only when the save succeeded, so the active id is not pointed at an account that was
    // refused. If this step throws, the account stays saved and the former active id is unchanged.
    setActiveAccountId(profile.id);
    return profile;
}

void UserDataStore::deleteAccount(const QString &id)
{
    // The secrets go first and the listed profile last: a step that fails
    // leaves the account listed, so deleting it again can finish the job.
    if (!m_secure.remove(passwordKey(id)))
        failSecureWrite("account password not removed");
    if (!m_secure.remove(playlistAddressKey(id)))
        failSecureWrite("playlist address not removed");
    // The active id is cleared only when it names this account; deleting another one leaves the
    // viewer's choice alone.
    if (activeAccountId() == id && !m_preferences.remove(kActiveProfileId))
        failWrite("preferences not written");
    QStringList texts = storedList(kProfiles);
    // Every text with this id goes, duplicates included. Unreadable texts yield no id and
    // therefore stay.
    texts.removeIf([&](const QString &text) { return storedAccountId(text) == id; });
    writeList(kProfiles, texts);
}

QSet<QString> UserDataStore::favoriteIds(const QString &profileId) const
{
    const QStringList ids = storedList(favoritesKey(profileId));
    return QSet<QString>(ids.begin(), ids.end());
}

QSet<QString> UserDataStore::toggleFavorite(const QString &profileId, const QString &itemId)
{
    QStringList ids = storedList(favoritesKey(profileId));
    // removeOne takes out a single entry, so with a, b, a stored, switching a off would leave the
    // second a behind.
    ids.removeDuplicates();
    if (!ids.removeOne(itemId))
        ids.append(itemId);
    // A full list keeps its oldest entries, so a new id is not added.
    ids = ids.mid(0, kMaxFavorites);
    writeList(favoritesKey(profileId), ids);
    // Built from the list after the cut, so the caller can see that an id was not added to a full
    // list.
    return QSet<QString>(ids.begin(), ids.end());
}

QStringList UserDataStore::continueWatchingIds(const QString &profileId) const
{
    return storedList(continueKey(profileId));
}

QStringList UserDataStore::addToContinueWatching(const QString &profileId, const QString &itemId)
{
    QStringList ids = storedList(continueKey(profileId));
    // Removing the id first moves it to the front instead of listing it twice: c added to a, b, c
    // gives c, a, b.
    ids.removeAll(itemId);
    ids.prepend(itemId);
    // A negative setting counts as 0, which empties the list, the id just added included.
    const qint64 limit = qMax<qint64>(0, m_settings.intValue(setting::continueLimit));
    // Capping the limit at the list's size first keeps the conversion to qsizetype in range where
    // that type is narrower than qint64.
    ids = ids.mid(0, qsizetype(qMin<qint64>(limit, ids.size())));
    writeList(continueKey(profileId), ids);
    return ids;
}

QStringList UserDataStore::removeFromContinueWatching(const QString &profileId, const QSet<QString> &itemIds)
{
    QStringList ids = storedList(continueKey(profileId));
    ids.removeIf([&](const QString &id) { return itemIds.contains(id); });
    writeList(continueKey(profileId), ids);
    return ids;
}

QStringList UserDataStore::clearContinueWatchingByPrefix(const QString &profileId, const QStringList &prefixes)
{
    QStringList ids = storedList(continueKey(profileId));
    ids.removeIf([&](const QString &id) { return startsWithAny(id, prefixes); });
    // The list is written even when no id matched, so a refusing store makes this throw in that
    // case too.
    writeList(continueKey(profileId), ids);
    return ids;
}

WatchProgressMap UserDataStore::watchProgressMap(const QString &profileId) const
{
    const QString text = m_preferences.getString(progressKey(profileId)).value_or(QString());
    if (text.isEmpty())
        return {};
    const std::optional<QJsonObject> object = decodeObject(text);
    if (!object)
        return {};
    WatchProgressMap map;
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject entry = it.value().toObject();
        const std::optional<qint64> position = wholeSeconds(entry.value(QLatin1StringView("p")));
        const std::optional<qint64> duration = wholeSeconds(entry.value(QLatin1StringView("d")));
        // One unreadable number empties the whole result, unlike an entry that is not an object,
        // which is only skipped. A missing number is read as 0 and does not count as unreadable.
        if (!position || !duration)
            return {};
        map.insert(it.key(), WatchProgress{*position, *duration});
    }
    return map;
}

// The short names "p" and "d" are the ones watchProgressMap reads back. The positions of all items
// share one text, so the map passed in must be complete: an item left out of it is forgotten.
void UserDataStore::writeProgress(const QString &profileId, const WatchProgressMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), QJsonObject{{"p", it->position}, {"d", it->duration}});
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!m_preferences.setString(progressKey(profileId), text))
        failWrite("preferences not written");
}

void UserDataStore::saveWatchProgress(const QString &profileId, const QString &itemId, qint64 position, qint64 duration)
{
    WatchProgressMap map = watchProgressMap(profileId);
    // Nothing left to resume at the very start or in the last second.
    const bool nothingToResume = position < 1 || (duration > 0 && position >= duration - 1);
    if (nothingToResume) {
        // Finishing an item drops its old position; when there was none, the stored text is
        // already right and no write is needed.
        if (map.remove(itemId) == 0)
            return;
    } else {
        const WatchProgress progress{position, duration};
        // Both numbers must match to skip the write, so a duration that becomes known later is
        // stored even at the same position.
        if (map.contains(itemId) && map.value(itemId) == progress)
            return;
        map.insert(itemId, progress);
    }
    writeProgress(profileId, map);
}

void UserDataStore::clearProgressByPrefix(const QString &profileId, const QStringList &prefixes)
{
    WatchProgressMap map = watchProgressMap(profileId);
    map.removeIf([&](WatchProgressMap::iterator entry) { return startsWithAny(entry.key(), prefixes); });
    writeProgress(profileId, map);
}

}  // namespace tovik
