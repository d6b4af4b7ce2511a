#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <optional>

namespace tovik {

class PreferencesStore;
class SecureStore;
class Clock;

// Every setting key with its stored type and default.
struct SettingKey {
    enum class Type { Bool, Int, Double, Text, TextList };
    const char *key;
    Type type;
    QVariant (*defaultValue)();
};
const QList<SettingKey> &allSettingKeys();
QVariant settingDefault(const QString &key);  // invalid for an unknown key

// The application's one configuration. Readers are in-memory lookups that never
// fail; each change bumps the revision and sends `changed` (queued, so a page
// that writes during its own rebuild is not re-entered).
class SettingsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static SettingsService &instance();
    explicit SettingsService(QObject *parent = nullptr);

    // Opens the settings over the shared stores; moves a PIN found in the
    // preferences store into the secure store.
    void loadSettings(PreferencesStore &store, SecureStore &secure);
    // The secure store could not be read at load: a PIN may be set, but nobody
    // can tell which, until a new one is stored.
    bool parentalPinUnknown() const { return m_parentalPinUnknown; }
    bool isLoaded() const { return m_store != nullptr; }
    int revision() const { return m_revision; }

    Q_INVOKABLE bool getBool(const QString &key, bool defaultValue) const;
    Q_INVOKABLE qint64 getInt(const QString &key, qint64 defaultValue) const;
    Q_INVOKABLE double getDouble(const QString &key, double defaultValue) const;
    Q_INVOKABLE QString getString(const QString &key, const QString &defaultValue) const;
    // The same readers with the default of the key table.
    Q_INVOKABLE bool boolValue(const QString &key) const;
    Q_INVOKABLE qint64 intValue(const QString &key) const;
    Q_INVOKABLE double doubleValue(const QString &key) const;
    Q_INVOKABLE QString stringValue(const QString &key) const;

    // Stores by the value's own type (bool, integer, double, text); other types
    // store nothing but still bump the revision and notify. False when the
    // write failed (no notice then).
    Q_INVOKABLE bool setValue(const QString &key, const QVariant &value);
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
    bool shouldRefreshOnStart() const;
    bool isDataSaverOn() const;
    Q_INVOKABLE bool postersEnabled() const;
    bool matchesRowEnabled() const;
    QString downloadFolderSetting() const;

signals:
    void changed();

private:
    void notifyLater();

    PreferencesStore *m_store = nullptr;
    SecureStore *m_secure = nullptr;
    int m_revision = 0;
    QString m_parentalPin;
    bool m_parentalPinUnknown = false;
};

}  // namespace tovik
