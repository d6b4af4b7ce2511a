#pragma once

#include "core/setting_keys.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <optional>
#include <type_traits>

namespace tovik {

class PreferencesStore;
class SecureStore;
class Clock;

// The application's one configuration. Readers are in-memory lookups that never
// fail; each change bumps the revision and sends `changed` (queued, so a page
// that writes during its own rebuild is not re-entered).
class SettingsService : public QObject {
    Q_OBJECT

public:
    static SettingsService &instance();
    explicit SettingsService(QObject *parent = nullptr);

    // Opens the settings over the shared stores; moves a PIN found in the
    // preferences store into the secure store; tells the listeners at once.
    void loadSettings(PreferencesStore &store, SecureStore &secure);
    // The secure store could not be read at load: a PIN may be set, but nobody
    // can tell which, until a new one is stored.
    bool parentalPinUnknown() const { return m_parentalPinUnknown; }
    int revision() const { return m_revision; }

    bool getBool(const QString &key, bool defaultValue) const;
    qint64 getInt(const QString &key, qint64 defaultValue) const;
    double getDouble(const QString &key, double defaultValue) const;
    QString getString(const QString &key, const QString &defaultValue) const;
    // The same readers with the default of the key table. A key the table
    // lacks, or one of another type, is a programming error (asserts in a
    // debug build; answers the type's empty value otherwise).
    bool boolValue(const QString &key) const;
    qint64 intValue(const QString &key) const;
    double doubleValue(const QString &key) const;
    QString stringValue(const QString &key) const;
    QStringList stringListValue(const QString &key) const;
    // The reader of the value's type.
    template <typename Value> Value value(const QString &key) const;

    // Stores by the value's own type (bool, integer, double, text); other types
    // store nothing but still bump the revision and notify. A write the disk
    // refuses still holds for this run and notifies, so that every reader
    // agrees; it returns false and sends notSaved.
    bool setValue(const QString &key, const QVariant &value);
    bool setBlockedCategories(const QStringList &ids);

    QStringList blockedCategoryIds() const;
    bool parentalEnabled() const;
    QString cacheFormatKey() const;
    qint64 playerBufferBytes() const;
    QString movieContainerFormat() const;
    QString liveStreamFormat() const;
    int requestTimeoutSeconds() const;
    std::chrono::milliseconds requestTimeoutDuration() const;
    int autoRefreshIntervalHours() const;
    std::optional<QDateTime> lastRefreshTime() const;
    bool saveLastRefresh(const QDateTime &time);
    bool autoRefreshDue(const Clock &clock) const;
    bool isDataSaverOn() const;
    bool postersEnabled() const;
    bool matchesRowEnabled() const;
    QString downloadFolderSetting() const;

signals:
    void changed();
    // A change holds for this run but could not be written.
    void notSaved();

private:
    void notifyLater();
    bool announce(bool written);

    PreferencesStore *m_store = nullptr;
    SecureStore *m_secure = nullptr;
    int m_revision = 0;
    QString m_parentalPin;
    bool m_parentalPinUnknown = false;
};

template <typename Value> Value SettingsService::value(const QString &key) const
{
    if constexpr (std::is_same_v<Value, bool>)
        return boolValue(key);
    else if constexpr (std::is_same_v<Value, qint64>)
        return intValue(key);
    else if constexpr (std::is_same_v<Value, double>)
        return doubleValue(key);
    else if constexpr (std::is_same_v<Value, QString>)
        return stringValue(key);
    else
        return stringListValue(key);
}

}  // namespace tovik
