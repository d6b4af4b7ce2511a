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
const QString kParentalPin = QStringLiteral("parentalPin");

QString storeKey(const QString &key) { return kPrefix + key; }

using T = SettingKey::Type;

QVariant boolTrue() { return true; }
QVariant boolFalse() { return false; }
template <qint64 N> QVariant intOf() { return QVariant::fromValue<qint64>(N); }
QVariant doubleZero() { return 0.0; }
QVariant doubleOne() { return 1.0; }
QVariant doubleHundred() { return 100.0; }
QVariant emptyText() { return QString(); }
QVariant emptyList() { return QStringList(); }
#define TEXT(value) [] { return QVariant(QStringLiteral(value)); }

}  // namespace

const QList<SettingKey> &allSettingKeys()
{
    static const QList<SettingKey> keys = {
        // Appearance
        {"posterSize", T::Text, TEXT("medium")},
        {"showPosterTitle", T::Bool, boolTrue},
        {"posterTitleLines", T::Int, intOf<2>},
        {"showRatingBadge", T::Bool, boolTrue},
        {"showFavoriteOnPoster", T::Bool, boolTrue},
        {"showEpgLine", T::Bool, boolTrue},
        {"showChannelLogos", T::Bool, boolTrue},
        {"showMatchesRow", T::Bool, [] { return QVariant(systemCountryCode() == QLatin1String("TR")); }},
        {"showMoviesRow", T::Bool, boolTrue},
        {"showSeriesRow", T::Bool, boolTrue},
        {"showClock", T::Bool, boolTrue},
        {"showCast", T::Bool, boolTrue},
        {"showRatingStars", T::Bool, boolTrue},
        {"fullPlot", T::Bool, boolTrue},
        {"detailBlur", T::Double, doubleZero},
        {"showSubtitleButton", T::Bool, boolTrue},
        {"showDownloadButton", T::Bool, boolTrue},
        {"hoverAnimations", T::Bool, boolTrue},
        {"glowCatalog", T::Bool, boolTrue},
        {"glowDetail", T::Bool, boolTrue},
        {"marqueeText", T::Bool, boolTrue},
        {"showcaseAutoScroll", T::Bool, boolTrue},
        {"uiScale", T::Double, doubleOne},
        // General and stream format
        {"startScreen", T::Text, TEXT("home")},
        {"fullscreenOnStart", T::Bool, boolFalse},
        {"showContinueCategory", T::Bool, boolTrue},
        {"continueLimit", T::Int, intOf<30>},
        {"reverseCategories", T::Bool, boolFalse},
        {"showcaseLimit", T::Int, intOf<30>},
        {"matchLimit", T::Int, intOf<30>},
        {"dockVisible", T::Bool, boolTrue},
        {"liveFormat", T::Text, TEXT("m3u8")},
        {"movieContainer", T::Text, TEXT("server")},
        // Clock and automation
        {"clock24", T::Bool, boolTrue},
        {"dateFormat", T::Text, TEXT("short")},
        {"autoRefreshLive", T::Bool, boolTrue},
        {"autoRefreshMovies", T::Bool, boolTrue},
        {"autoRefreshSeries", T::Bool, boolTrue},
        {"autoRefreshHours", T::Int, intOf<0>},
        {"refreshOnStart", T::Bool, boolFalse},
        {"autoNextEpisode", T::Bool, boolTrue},
        {"autoResume", T::Bool, boolTrue},
        // Player, language and guide country
        {"hardwareAcceleration", T::Bool, boolFalse},
        {"defaultVolume", T::Double, doubleHundred},
        {"defaultFit", T::Text, TEXT("contain")},
        {"defaultSpeed", T::Double, doubleOne},
        {"skipSeconds", T::Int, intOf<10>},
        {"audioLanguage", T::Text, emptyText},
        {"subtitleLanguage", T::Text, emptyText},
        {"language", T::Text, [] { return QVariant(defaultUiLanguage()); }},
        {"guideCountry", T::Text, emptyText},
        // Connection
        {"requestTimeout", T::Int, intOf<20>},
        {"retryCount", T::Int, intOf<0>},
        {"bufferSize", T::Text, TEXT("medium")},
        {"dataSaver", T::Bool, boolFalse},
        {"outsideGuide", T::Bool, boolTrue},
        {"loadPosters", T::Bool, boolTrue},
        // Parental control
        {"parentalOn", T::Bool, boolFalse},
        {"parentalPin", T::Text, emptyText},
        {"parentalMode", T::Text, TEXT("hide")},
        {"blockedCategories", T::TextList, emptyList},
        // Kept by the application itself
        {"consentVersion", T::Int, intOf<0>},
        {"consentAcceptedAt", T::Text, emptyText},
        {"lastRefresh", T::Int, intOf<0>},
        {"defaultSort", T::Text, TEXT("default")},
        {"downloadFolder", T::Text, emptyText},
        {"searchLimit", T::Int, intOf<30000>},
    };
    return keys;
}
#undef TEXT

QVariant settingDefault(const QString &key)
{
    for (const SettingKey &k : allSettingKeys()) {
        if (key == QLatin1String(k.key))
            return k.defaultValue();
    }
    return {};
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
    const QString pinKey = storeKey(kParentalPin);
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
    if (key == kParentalPin)
        return m_parentalPin.isEmpty() ? defaultValue : m_parentalPin;
    return m_store->getString(storeKey(key)).value_or(defaultValue);
}

bool SettingsService::boolValue(const QString &key) const { return getBool(key, settingDefault(key).toBool()); }
qint64 SettingsService::intValue(const QString &key) const { return getInt(key, settingDefault(key).toLongLong()); }
double SettingsService::doubleValue(const QString &key) const { return getDouble(key, settingDefault(key).toDouble()); }
QString SettingsService::stringValue(const QString &key) const { return getString(key, settingDefault(key).toString()); }

bool SettingsService::setValue(const QString &key, const QVariant &value)
{
    if (!m_store)
        return false;
    ++m_revision;
    bool written = true;
    const QString k = storeKey(key);
    if (key == kParentalPin) {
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
    if (written)
        notifyLater();
    return written;
}

bool SettingsService::setBlockedCategories(const QStringList &ids)
{
    ++m_revision;
    if (m_store && !m_store->setStringList(storeKey(QStringLiteral("blockedCategories")), ids))
        return false;
    notifyLater();
    return true;
}

void SettingsService::notifyLater()
{
    QMetaObject::invokeMethod(this, &SettingsService::changed, Qt::QueuedConnection);
}

QStringList SettingsService::blockedCategoryIds() const
{
    if (!m_store)
        return {};
    return m_store->getStringList(storeKey(QStringLiteral("blockedCategories"))).value_or(QStringList());
}

bool SettingsService::parentalEnabled() const
{
    // An unreadable PIN counts as set: the control stays on rather than opening.
    return boolValue(QStringLiteral("parentalOn")) && (m_parentalPinUnknown || !stringValue(kParentalPin).isEmpty());
}

QString SettingsService::cacheFormatKey() const
{
    return liveStreamFormat() + QLatin1Char('/') + movieContainerFormat();
}

qint64 SettingsService::playerBufferBytes() const
{
    const QString size = stringValue(QStringLiteral("bufferSize"));
    constexpr qint64 mib = 1024 * 1024;
    if (size == QLatin1String("small"))
        return 8 * mib;
    if (size == QLatin1String("large"))
        return 64 * mib;
    return 32 * mib;
}

QString SettingsService::movieContainerFormat() const { return stringValue(QStringLiteral("movieContainer")); }
QString SettingsService::liveStreamFormat() const { return stringValue(QStringLiteral("liveFormat")); }
int SettingsService::requestTimeoutSeconds() const { return int(intValue(QStringLiteral("requestTimeout"))); }
std::chrono::milliseconds SettingsService::requestTimeoutDuration() const { return std::chrono::seconds(requestTimeoutSeconds()); }
int SettingsService::autoRefreshIntervalHours() const { return int(intValue(QStringLiteral("autoRefreshHours"))); }

std::optional<QDateTime> SettingsService::lastRefreshTime() const
{
    const qint64 ms = intValue(QStringLiteral("lastRefresh"));
    if (ms == 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

bool SettingsService::saveLastRefresh(const QDateTime &time)
{
    // QDateTime holds whole milliseconds, which is the rounding down asked for.
    return setValue(QStringLiteral("lastRefresh"), QVariant::fromValue<qint64>(time.toMSecsSinceEpoch()));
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

bool SettingsService::shouldRefreshOnStart() const { return boolValue(QStringLiteral("refreshOnStart")); }
bool SettingsService::isDataSaverOn() const { return boolValue(QStringLiteral("dataSaver")); }

bool SettingsService::postersEnabled() const
{
    return !isDataSaverOn() && boolValue(QStringLiteral("loadPosters"));
}

bool SettingsService::matchesRowEnabled() const
{
    return boolValue(QStringLiteral("showMatchesRow"));
}

QString SettingsService::downloadFolderSetting() const { return stringValue(QStringLiteral("downloadFolder")); }

}  // namespace tovik
