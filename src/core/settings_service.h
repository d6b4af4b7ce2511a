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

// The settings keys. Call sites name a key by its constant; QML, which
// cannot, passes the same text.
namespace setting {
// Appearance
inline constexpr QLatin1StringView posterSize{"posterSize"};
inline constexpr QLatin1StringView showPosterTitle{"showPosterTitle"};
inline constexpr QLatin1StringView posterTitleLines{"posterTitleLines"};
inline constexpr QLatin1StringView showRatingBadge{"showRatingBadge"};
inline constexpr QLatin1StringView showFavoriteOnPoster{"showFavoriteOnPoster"};
inline constexpr QLatin1StringView showEpgLine{"showEpgLine"};
inline constexpr QLatin1StringView showChannelLogos{"showChannelLogos"};
inline constexpr QLatin1StringView showMatchesRow{"showMatchesRow"};
inline constexpr QLatin1StringView showMoviesRow{"showMoviesRow"};
inline constexpr QLatin1StringView showSeriesRow{"showSeriesRow"};
inline constexpr QLatin1StringView showClock{"showClock"};
inline constexpr QLatin1StringView showCast{"showCast"};
inline constexpr QLatin1StringView showRatingStars{"showRatingStars"};
inline constexpr QLatin1StringView fullPlot{"fullPlot"};
inline constexpr QLatin1StringView detailBlur{"detailBlur"};
inline constexpr QLatin1StringView showSubtitleButton{"showSubtitleButton"};
inline constexpr QLatin1StringView showDownloadButton{"showDownloadButton"};
inline constexpr QLatin1StringView hoverAnimations{"hoverAnimations"};
inline constexpr QLatin1StringView glowCatalog{"glowCatalog"};
inline constexpr QLatin1StringView glowDetail{"glowDetail"};
inline constexpr QLatin1StringView marqueeText{"marqueeText"};
inline constexpr QLatin1StringView showcaseAutoScroll{"showcaseAutoScroll"};
inline constexpr QLatin1StringView uiScale{"uiScale"};
// General and stream format
inline constexpr QLatin1StringView startScreen{"startScreen"};
inline constexpr QLatin1StringView fullscreenOnStart{"fullscreenOnStart"};
inline constexpr QLatin1StringView showContinueCategory{"showContinueCategory"};
inline constexpr QLatin1StringView continueLimit{"continueLimit"};
inline constexpr QLatin1StringView reverseCategories{"reverseCategories"};
inline constexpr QLatin1StringView showcaseLimit{"showcaseLimit"};
inline constexpr QLatin1StringView matchLimit{"matchLimit"};
inline constexpr QLatin1StringView dockVisible{"dockVisible"};
inline constexpr QLatin1StringView liveFormat{"liveFormat"};
inline constexpr QLatin1StringView movieContainer{"movieContainer"};
// Clock and automation
inline constexpr QLatin1StringView clock24{"clock24"};
inline constexpr QLatin1StringView dateFormat{"dateFormat"};
inline constexpr QLatin1StringView autoRefreshLive{"autoRefreshLive"};
inline constexpr QLatin1StringView autoRefreshMovies{"autoRefreshMovies"};
inline constexpr QLatin1StringView autoRefreshSeries{"autoRefreshSeries"};
inline constexpr QLatin1StringView autoRefreshHours{"autoRefreshHours"};
inline constexpr QLatin1StringView refreshOnStart{"refreshOnStart"};
inline constexpr QLatin1StringView autoNextEpisode{"autoNextEpisode"};
inline constexpr QLatin1StringView autoResume{"autoResume"};
// Player, language and guide country
inline constexpr QLatin1StringView hardwareAcceleration{"hardwareAcceleration"};
inline constexpr QLatin1StringView defaultVolume{"defaultVolume"};
inline constexpr QLatin1StringView defaultFit{"defaultFit"};
inline constexpr QLatin1StringView defaultSpeed{"defaultSpeed"};
inline constexpr QLatin1StringView skipSeconds{"skipSeconds"};
inline constexpr QLatin1StringView audioLanguage{"audioLanguage"};
inline constexpr QLatin1StringView subtitleLanguage{"subtitleLanguage"};
inline constexpr QLatin1StringView language{"language"};
inline constexpr QLatin1StringView guideCountry{"guideCountry"};
// Connection
inline constexpr QLatin1StringView requestTimeout{"requestTimeout"};
inline constexpr QLatin1StringView retryCount{"retryCount"};
inline constexpr QLatin1StringView bufferSize{"bufferSize"};
inline constexpr QLatin1StringView dataSaver{"dataSaver"};
inline constexpr QLatin1StringView outsideGuide{"outsideGuide"};
inline constexpr QLatin1StringView loadPosters{"loadPosters"};
// Parental control
inline constexpr QLatin1StringView parentalOn{"parentalOn"};
inline constexpr QLatin1StringView parentalPin{"parentalPin"};
inline constexpr QLatin1StringView parentalMode{"parentalMode"};
inline constexpr QLatin1StringView blockedCategories{"blockedCategories"};
// Kept by the application itself
inline constexpr QLatin1StringView consentVersion{"consentVersion"};
inline constexpr QLatin1StringView consentAcceptedAt{"consentAcceptedAt"};
inline constexpr QLatin1StringView lastRefresh{"lastRefresh"};
inline constexpr QLatin1StringView defaultSort{"defaultSort"};
inline constexpr QLatin1StringView downloadFolder{"downloadFolder"};
inline constexpr QLatin1StringView searchLimit{"searchLimit"};
}  // namespace setting

// Every setting key with its stored type and default.
struct SettingKey {
    enum class Type { Bool, Int, Double, Text, TextList };
    QLatin1StringView key;
    Type type;
    QVariant (*defaultValue)();
};
const QList<SettingKey> &allSettingKeys();
const SettingKey *findSettingKey(const QString &key);  // none for an unknown key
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
    // preferences store into the secure store; tells the listeners at once.
    void loadSettings(PreferencesStore &store, SecureStore &secure);
    // The secure store could not be read at load: a PIN may be set, but nobody
    // can tell which, until a new one is stored.
    bool parentalPinUnknown() const { return m_parentalPinUnknown; }
    int revision() const { return m_revision; }

    Q_INVOKABLE bool getBool(const QString &key, bool defaultValue) const;
    Q_INVOKABLE qint64 getInt(const QString &key, qint64 defaultValue) const;
    Q_INVOKABLE double getDouble(const QString &key, double defaultValue) const;
    Q_INVOKABLE QString getString(const QString &key, const QString &defaultValue) const;
    // The same readers with the default of the key table. A key the table
    // lacks, or one of another type, is a programming error (asserts in a
    // debug build; answers the type's empty value otherwise).
    Q_INVOKABLE bool boolValue(const QString &key) const;
    Q_INVOKABLE qint64 intValue(const QString &key) const;
    Q_INVOKABLE double doubleValue(const QString &key) const;
    Q_INVOKABLE QString stringValue(const QString &key) const;

    // Stores by the value's own type (bool, integer, double, text); other types
    // store nothing but still bump the revision and notify. A write the disk
    // refuses still holds for this run and notifies, so that every reader
    // agrees; it returns false and sends notSaved.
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
    bool isDataSaverOn() const;
    Q_INVOKABLE bool postersEnabled() const;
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

}  // namespace tovik
