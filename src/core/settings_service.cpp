#include "core/settings_service.h"

#include "core/clock.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/translator.h"

#include <QMetaObject>
#include <cmath>

namespace tovik {

namespace {

const QString kPrefix = QStringLiteral("setting.");

QString storeKey(const QString &key)
{
    return kPrefix + key;
}

using T = SettingKey::Type;

QVariant boolTrue()
{
    return true;
}
QVariant boolFalse()
{
    return false;
}
template <qint64 N> QVariant intOf()
{
    return QVariant::fromValue<qint64>(N);
}
QVariant doubleZero()
{
    return 0.0;
}
QVariant doubleOne()
{
    return 1.0;
}
QVariant doubleHundred()
{
    return 100.0;
}
QVariant emptyText()
{
    return QString();
}
QVariant emptyList()
{
    return QStringList();
}
#define TEXT(value) [] { return QVariant(QStringLiteral(value)); }

}  // namespace

const QList<SettingKey> &allSettingKeys()
{
    static const QList<SettingKey> keys = {
        // Appearance
        {setting::posterSize, T::Text, TEXT("medium")},
        {setting::showPosterTitle, T::Bool, boolTrue},
        {setting::posterTitleLines, T::Int, intOf<2>},
        {setting::showRatingBadge, T::Bool, boolTrue},
        {setting::showFavoriteOnPoster, T::Bool, boolTrue},
        {setting::showEpgLine, T::Bool, boolTrue},
        {setting::showChannelLogos, T::Bool, boolTrue},
        {setting::showMatchesRow, T::Bool, [] { return QVariant(systemCountryCode() == QLatin1String("TR")); }},
        {setting::showMoviesRow, T::Bool, boolTrue},
        {setting::showSeriesRow, T::Bool, boolTrue},
        {setting::showClock, T::Bool, boolTrue},
        {setting::showCast, T::Bool, boolTrue},
        {setting::showRatingStars, T::Bool, boolTrue},
        {setting::fullPlot, T::Bool, boolTrue},
        {setting::detailBlur, T::Double, doubleZero},
        {setting::showSubtitleButton, T::Bool, boolTrue},
        {setting::showDownloadButton, T::Bool, boolTrue},
        {setting::hoverAnimations, T::Bool, boolTrue},
        {setting::glowCatalog, T::Bool, boolTrue},
        {setting::glowDetail, T::Bool, boolTrue},
        {setting::marqueeText, T::Bool, boolTrue},
        {setting::showcaseAutoScroll, T::Bool, boolTrue},
        {setting::uiScale, T::Double, doubleOne},
        // General and stream format
        {setting::startScreen, T::Text, TEXT("home")},
        {setting::fullscreenOnStart, T::Bool, boolFalse},
        {setting::showContinueCategory, T::Bool, boolTrue},
        {setting::continueLimit, T::Int, intOf<30>},
        {setting::reverseCategories, T::Bool, boolFalse},
        {setting::showcaseLimit, T::Int, intOf<30>},
        {setting::matchLimit, T::Int, intOf<30>},
        {setting::dockVisible, T::Bool, boolTrue},
        {setting::liveFormat, T::Text, TEXT("m3u8")},
        {setting::movieContainer, T::Text, TEXT("server")},
        // Clock and automation
        {setting::clock24, T::Bool, boolTrue},
        {setting::dateFormat, T::Text, TEXT("short")},
        {setting::autoRefreshLive, T::Bool, boolTrue},
        {setting::autoRefreshMovies, T::Bool, boolTrue},
        {setting::autoRefreshSeries, T::Bool, boolTrue},
        {setting::autoRefreshHours, T::Int, intOf<0>},
        {setting::refreshOnStart, T::Bool, boolFalse},
        {setting::autoNextEpisode, T::Bool, boolTrue},
        {setting::autoResume, T::Bool, boolTrue},
        // Player, language and guide country
        {setting::hardwareAcceleration, T::Bool, boolFalse},
        {setting::defaultVolume, T::Double, doubleHundred},
        {setting::defaultFit, T::Text, TEXT("contain")},
        {setting::defaultSpeed, T::Double, doubleOne},
        {setting::skipSeconds, T::Int, intOf<10>},
        {setting::audioLanguage, T::Text, emptyText},
        {setting::subtitleLanguage, T::Text, emptyText},
        {setting::language, T::Text, [] { return QVariant(defaultUiLanguage()); }},
        {setting::guideCountry, T::Text, emptyText},
        // Connection
        {setting::requestTimeout, T::Int, intOf<20>},
        {setting::retryCount, T::Int, intOf<0>},
        {setting::bufferSize, T::Text, TEXT("medium")},
        {setting::dataSaver, T::Bool, boolFalse},
        {setting::outsideGuide, T::Bool, boolTrue},
        {setting::loadPosters, T::Bool, boolTrue},
        // Parental control
        {setting::parentalOn, T::Bool, boolFalse},
        {setting::parentalPin, T::Text, emptyText},
        {setting::parentalMode, T::Text, TEXT("hide")},
        {setting::blockedCategories, T::TextList, emptyList},
        // Kept by the application itself
        {setting::consentVersion, T::Int, intOf<0>},
        {setting::consentAcceptedAt, T::Text, emptyText},
        {setting::lastRefresh, T::Int, intOf<0>},
        {setting::defaultSort, T::Text, TEXT("default")},
        {setting::downloadFolder, T::Text, emptyText},
        {setting::searchLimit, T::Int, intOf<30000>},
    };
    return keys;
}
#undef TEXT

const SettingKey *findSettingKey(const QString &key)
{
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
    m_parentalPinUnknown = pin.status == SecureRead::Status::Failed;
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
        m_parentalPin = value.toString();
        written = m_secure->write(k, m_parentalPin);
        if (written)
            m_parentalPinUnknown = false;
    } else {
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
    if (!written)
        emit notSaved();
    return written;
}

void SettingsService::notifyLater()
{
    QMetaObject::invokeMethod(this, &SettingsService::changed, Qt::QueuedConnection);
}

QStringList SettingsService::blockedCategoryIds() const
{
    if (!m_store)
        return {};
    return m_store->getStringList(storeKey(setting::blockedCategories)).value_or(QStringList());
}

bool SettingsService::parentalEnabled() const
{
    // An unreadable PIN counts as set: the control stays on rather than opening.
    return boolValue(setting::parentalOn) && (m_parentalPinUnknown || !stringValue(setting::parentalPin).isEmpty());
}

QString SettingsService::cacheFormatKey() const
{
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
    return std::chrono::seconds(requestTimeoutSeconds());
}
int SettingsService::autoRefreshIntervalHours() const
{
    return int(intValue(setting::autoRefreshHours));
}

std::optional<QDateTime> SettingsService::lastRefreshTime() const
{
    const qint64 ms = intValue(setting::lastRefresh);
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
    if (hours < 1)
        return false;
    const auto last = lastRefreshTime();
    if (!last)
        return true;
    return last->msecsTo(clock.now()) >= qint64(hours) * 3600 * 1000;
}

bool SettingsService::isDataSaverOn() const
{
    return boolValue(setting::dataSaver);
}

bool SettingsService::postersEnabled() const
{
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
