/*
 * Answers typed reads of the settings and saves changes to them. A read takes the stored value, or
 * the table's default when nothing is stored or loadSettings has not yet run. The parental PIN
 * takes its own path: it is kept in the secure store and read from a copy in memory. Writes pass
 * through announce, which queues changed and reports a failed save. loadSettings must come before
 * setValue, and both stores must stay alive while the service is used.
 */
#include "core/settings_service.h"

#include "core/clock.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/translator.h"

#include <QMetaObject>
#include <cmath>
#include <type_traits>

namespace tovik {

namespace {

const QString kPrefix = QStringLiteral("setting.");

QString storeKey(const QString &key)
{
    return kPrefix + key;
}

using T = SettingKey::Type;

template <typename Value> constexpr T typeOf()
{
    if constexpr (std::is_same_v<Value, bool>)
        return T::Bool;
    else if constexpr (std::is_same_v<Value, qint64>)
        return T::Int;
    else if constexpr (std::is_same_v<Value, double>)
        return T::Double;
    else if constexpr (std::is_same_v<Value, QString>)
        return T::Text;
    else {
        // A list entry of an unsupported type stops the build here instead of getting a wrong row.
        static_assert(std::is_same_v<Value, QStringList>, "a setting of a type the table lacks");
        return T::TextList;
    }
}

}  // namespace

const QList<SettingKey> &allSettingKeys()
{
// The explicit type matters: the literal 30 for continueLimit would otherwise be wrapped as an
// int, not a qint64.
#define TOVIK_SETTING_ROW(name, type, defaultValue)                                                                    \
    {setting::name, typeOf<type>(), [] { return QVariant::fromValue<type>(defaultValue); }},
    static const QList<SettingKey> keys = {
        TOVIK_SETTINGS(TOVIK_SETTING_ROW)
        // Kept in the secure store.
        {setting::parentalPin, T::Text, [] { return QVariant(QString()); }},
    };
#undef TOVIK_SETTING_ROW
    return keys;
}

const SettingKey *findSettingKey(const QString &key)
{
    // The map points into the static list, which never changes after it is built, so the pointers
    // hold.
    static const QHash<QString, const SettingKey *> byName = [] {
        QHash<QString, const SettingKey *> table;
        for (const SettingKey &k : allSettingKeys())
            table.insert(k.key, &k);
        return table;
    }();
    return byName.value(key, nullptr);
}

QVariant settingDefault(const QString &key)
{
    const SettingKey *found = findSettingKey(key);
    return found ? found->defaultValue() : QVariant();
}

SettingsService &SettingsService::instance()
{
    static SettingsService *service = new SettingsService;
    return *service;
}

SettingsService::SettingsService(QObject *parent) : QObject(parent) {}

void SettingsService::loadSettings(PreferencesStore &store, SecureStore &secure)
{
    m_store = &store;
    m_secure = &secure;
    const QString pinKey = storeKey(setting::parentalPin);
    const SecureRead pin = secure.read(pinKey);
    m_parentalPin = pin.found() ? pin.value : QString();
    // Missing means no PIN was set, while Failed means one may exist; parentalEnabled treats the
    // two differently.
    m_parentalPinUnknown = pin.status == SecureRead::Status::Failed;
    // A PIN still in the preferences wins over the secure copy. If moving it fails, the plain
    // entry stays and the next load tries again.
    if (store.contains(pinKey)) {
        const QString legacy = store.getString(pinKey).value_or(QString());
        m_parentalPin = legacy;
        m_parentalPinUnknown = false;
        // The plain copy goes only once the secure copy is safe.
        if (secure.write(pinKey, legacy))
            store.remove(pinKey);
    }
    ++m_revision;
    // At once: views built before the load (the text scale) read it before
    // their first frame.
    emit changed();
}

bool SettingsService::getBool(const QString &key, bool defaultValue) const
{
    if (!m_store)
        return defaultValue;
    return m_store->getBool(storeKey(key)).value_or(defaultValue);
}

qint64 SettingsService::getInt(const QString &key, qint64 defaultValue) const
{
    if (!m_store)
        return defaultValue;
    return m_store->getInt(storeKey(key)).value_or(defaultValue);
}

double SettingsService::getDouble(const QString &key, double defaultValue) const
{
    if (!m_store)
        return defaultValue;
    return m_store->getDouble(storeKey(key)).value_or(defaultValue);
}

QString SettingsService::getString(const QString &key, const QString &defaultValue) const
{
    if (!m_store)
        return defaultValue;
    // An empty PIN means none is set.
    if (key == setting::parentalPin)
        return m_parentalPin.isEmpty() ? defaultValue : m_parentalPin;
    return m_store->getString(storeKey(key)).value_or(defaultValue);
}

namespace {

QVariant tableDefault(const QString &key, SettingKey::Type type)
{
    const SettingKey *found = findSettingKey(key);
    Q_ASSERT_X(found, "SettingsService", qPrintable(QStringLiteral("no setting \"%1\"").arg(key)));
    Q_ASSERT_X(!found || found->type == type, "SettingsService",
               qPrintable(QStringLiteral("setting \"%1\" read as another type").arg(key)));
    // Release builds skip the assertions; an unknown key then reads as false, 0 or empty text.
    return found ? found->defaultValue() : QVariant();
}

}  // namespace

bool SettingsService::boolValue(const QString &key) const
{
    return getBool(key, tableDefault(key, T::Bool).toBool());
}
qint64 SettingsService::intValue(const QString &key) const
{
    return getInt(key, tableDefault(key, T::Int).toLongLong());
}
double SettingsService::doubleValue(const QString &key) const
{
    return getDouble(key, tableDefault(key, T::Double).toDouble());
}
QString SettingsService::stringValue(const QString &key) const
{
    return getString(key, tableDefault(key, T::Text).toString());
}

bool SettingsService::setValue(const QString &key, const QVariant &value)
{
    if (!m_store)
        return false;
    ++m_revision;
    bool written = true;
    const QString k = storeKey(key);
    if (key == setting::parentalPin) {
        // The copy in memory changes even if the write fails, so the new PIN applies for this
        // session.
        m_parentalPin = value.toString();
        written = m_secure->write(k, m_parentalPin);
        if (written)
            m_parentalPinUnknown = false;
    } else {
        // The setter follows the type of the variant passed in, not the table's type for the key.
        switch (value.typeId()) {
        case QMetaType::Bool:
            written = m_store->setBool(k, value.toBool());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            written = m_store->setInt(k, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            written = m_store->setDouble(k, value.toDouble());
            break;
        case QMetaType::QString:
            written = m_store->setString(k, value.toString());
            break;
        default:
            break;  // other types store nothing
        }
    }
    return announce(written);
}

bool SettingsService::setBlockedCategories(const QStringList &ids)
{
    ++m_revision;
    return announce(!m_store || m_store->setStringList(storeKey(setting::blockedCategories), ids));
}

bool SettingsService::announce(bool written)
{
    // The stores hold the new value in memory whether or not the disk took it.
    notifyLater();
    // This signal goes out at once, whereas changed waits for the event loop.
    if (!written)
        emit notSaved();
    return written;
}

void SettingsService::notifyLater()
{
    // Queued, so listeners run after the caller has finished. Several writes in a row queue
    // several signals, and each one finds the values as they are by then.
    QMetaObject::invokeMethod(this, &SettingsService::changed, Qt::QueuedConnection);
}

QStringList SettingsService::stringListValue(const QString &key) const
{
    if (!m_store)
        return {};
    return m_store->getStringList(storeKey(key)).value_or(tableDefault(key, T::TextList).toStringList());
}

QStringList SettingsService::blockedCategoryIds() const
{
    return stringListValue(setting::blockedCategories);
}

bool SettingsService::parentalEnabled() const
{
    // An unreadable PIN counts as set: the control stays on rather than opening.
    return boolValue(setting::parentalOn) && (m_parentalPinUnknown || !stringValue(setting::parentalPin).isEmpty());
}

QString SettingsService::cacheFormatKey() const
{
    // With the defaults this gives "m3u8/server"; changing either format gives a different key.
    return liveStreamFormat() + QLatin1Char('/') + movieContainerFormat();
}

qint64 SettingsService::playerBufferBytes() const
{
    const QString size = stringValue(setting::bufferSize);
    constexpr qint64 mib = 1024 * 1024;
    if (size == QLatin1String("small"))
        return 8 * mib;
    if (size == QLatin1String("large"))
        return 64 * mib;
    // "medium" and any unknown text end here, at 33,554,432 bytes.
    return 32 * mib;
}

QString SettingsService::movieContainerFormat() const
{
    return stringValue(setting::movieContainer);
}
QString SettingsService::liveStreamFormat() const
{
    return stringValue(setting::liveFormat);
}
int SettingsService::requestTimeoutSeconds() const
{
    return int(intValue(setting::requestTimeout));
}
std::chrono::milliseconds SettingsService::requestTimeoutDuration() const
{
    // The seconds convert to milliseconds without loss: the default 20 becomes 20,000.
    return std::chrono::seconds(requestTimeoutSeconds());
}
int SettingsService::autoRefreshIntervalHours() const
{
    return int(intValue(setting::autoRefreshHours));
}

std::optional<QDateTime> SettingsService::lastRefreshTime() const
{
    const qint64 ms = intValue(setting::lastRefresh);
    // Zero is the default and stands for never refreshed.
    if (ms == 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

bool SettingsService::saveLastRefresh(const QDateTime &time)
{
    // QDateTime holds whole milliseconds, which is the rounding down asked for.
    return setValue(setting::lastRefresh, QVariant::fromValue<qint64>(time.toMSecsSinceEpoch()));
}

bool SettingsService::autoRefreshDue(const Clock &clock) const
{
    const int hours = autoRefreshIntervalHours();
    // Zero, the default, turns automatic refresh off.
    if (hours < 1)
        return false;
    const auto last = lastRefreshTime();
    if (!last)
        return true;
    // With 6 hours the limit is 21,600,000 ms, and reaching it exactly counts as due. The cast
    // keeps the product in 64 bits; as an int it would overflow from 597 hours. A last refresh in
    // the future gives a negative span and is not due.
    return last->msecsTo(clock.now()) >= qint64(hours) * 3600 * 1000;
}

bool SettingsService::isDataSaverOn() const
{
    return boolValue(setting::dataSaver);
}

bool SettingsService::postersEnabled() const
{
    // Data saver overrides the poster setting without changing its stored value.
    return !isDataSaverOn() && boolValue(setting::loadPosters);
}

bool SettingsService::matchesRowEnabled() const
{
    return boolValue(setting::showMatchesRow);
}

QString SettingsService::downloadFolderSetting() const
{
    return stringValue(setting::downloadFolder);
}

}  // namespace tovik
