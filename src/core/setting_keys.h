/*
 * Declares the settings as one macro list and derives code from it by passing in a different X
 * each time. Here the list becomes key constants; elsewhere it becomes the lookup table and the
 * QML properties, so a new line in the list reaches all of them at the next build. The table
 * functions then serve lookups at run time: by key, for the stored type, or for the default. The
 * parental PIN has a constant written by hand outside the list, so it gets a key and a table row
 * but no property.
 */
#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Every setting: its key, the type it is stored and read as, and its default
// (an expression, taken each time it is asked for). The key constants, the
// table below and the typed properties QML reads are all made from this list.
// The parental PIN is not in it: it lives in the secure store and no reader
// made from this list may reach it.
#define TOVIK_SETTINGS(X)                                                                                              \
    /* Appearance */                                                                                                   \
    X(posterSize, QString, QStringLiteral("medium"))                                                                   \
    X(showPosterTitle, bool, true)                                                                                     \
    X(posterTitleLines, qint64, 2)                                                                                     \
    X(showRatingBadge, bool, true)                                                                                     \
    X(showFavoriteOnPoster, bool, true)                                                                                \
    X(showEpgLine, bool, true)                                                                                         \
    X(showChannelLogos, bool, true)                                                                                    \
    X(showMatchesRow, bool, systemCountryCode() == QLatin1String("TR"))                                                \
    X(showMoviesRow, bool, true)                                                                                       \
    X(showSeriesRow, bool, true)                                                                                       \
    X(showClock, bool, true)                                                                                           \
    X(showCast, bool, true)                                                                                            \
    X(showRatingStars, bool, true)                                                                                     \
    X(fullPlot, bool, true)                                                                                            \
    X(detailBlur, double, 0.0)                                                                                         \
    X(showSubtitleButton, bool, true)                                                                                  \
    X(showDownloadButton, bool, true)                                                                                  \
    X(hoverAnimations, bool, true)                                                                                     \
    X(glowCatalog, bool, true)                                                                                         \
    X(glowDetail, bool, true)                                                                                          \
    X(marqueeText, bool, true)                                                                                         \
    X(showcaseAutoScroll, bool, true)                                                                                  \
    X(uiScale, double, 1.0)                                                                                            \
    /* General and stream format */                                                                                    \
    X(startScreen, QString, QStringLiteral("home"))                                                                    \
    X(fullscreenOnStart, bool, false)                                                                                  \
    X(showContinueCategory, bool, true)                                                                                \
    X(continueLimit, qint64, 30)                                                                                       \
    X(reverseCategories, bool, false)                                                                                  \
    X(showcaseLimit, qint64, 30)                                                                                       \
    X(matchLimit, qint64, 30)                                                                                          \
    X(dockVisible, bool, true)                                                                                         \
    X(liveFormat, QString, QStringLiteral("m3u8"))                                                                     \
    X(movieContainer, QString, QStringLiteral("server"))                                                               \
    /* Clock and automation */                                                                                         \
    X(clock24, bool, true)                                                                                             \
    X(dateFormat, QString, QStringLiteral("short"))                                                                    \
    X(autoRefreshLive, bool, true)                                                                                     \
    X(autoRefreshMovies, bool, true)                                                                                   \
    X(autoRefreshSeries, bool, true)                                                                                   \
    X(autoRefreshHours, qint64, 0)                                                                                     \
    X(refreshOnStart, bool, false)                                                                                     \
    X(autoNextEpisode, bool, true)                                                                                     \
    X(autoResume, bool, true)                                                                                          \
    /* Player, language and guide country */                                                                           \
    X(hardwareAcceleration, bool, false)                                                                               \
    X(defaultVolume, double, 100.0)                                                                                    \
    X(defaultFit, QString, QStringLiteral("contain"))                                                                  \
    X(defaultSpeed, double, 1.0)                                                                                       \
    X(skipSeconds, qint64, 10)                                                                                         \
    X(audioLanguage, QString, QString())                                                                               \
    X(subtitleLanguage, QString, QString())                                                                            \
    X(language, QString, defaultUiLanguage())                                                                          \
    X(guideCountry, QString, QString())                                                                                \
    /* Connection */                                                                                                   \
    X(requestTimeout, qint64, 20)                                                                                      \
    X(retryCount, qint64, 0)                                                                                           \
    X(bufferSize, QString, QStringLiteral("medium"))                                                                   \
    X(dataSaver, bool, false)                                                                                          \
    X(outsideGuide, bool, true)                                                                                        \
    X(loadPosters, bool, true)                                                                                         \
    /* Parental control */                                                                                             \
    X(parentalOn, bool, false)                                                                                         \
    X(parentalMode, QString, QStringLiteral("hide"))                                                                   \
    X(blockedCategories, QStringList, QStringList())                                                                   \
    /* Kept by the application itself */                                                                               \
    X(consentVersion, qint64, 0)                                                                                       \
    X(consentAcceptedAt, QString, QString())                                                                           \
    X(lastRefresh, qint64, 0)                                                                                          \
    X(defaultSort, QString, QStringLiteral("default"))                                                                 \
    X(downloadFolder, QString, QString())                                                                              \
    X(searchLimit, qint64, 30000)

namespace tovik {

// The settings keys. Call sites name a key by its constant.
namespace setting {
// The posterSize entry becomes a constant posterSize holding the text "posterSize". The identifier
// is therefore also the stored key, which the service saves as "setting.posterSize": renaming an
// entry leaves a value saved under the old name unread, and the default comes back. The type and
// default are dropped in this expansion, so systemCountryCode() and defaultUiLanguage() need to be
// declared only where the table rows are built.
#define TOVIK_SETTING_KEY(name, type, defaultValue) inline constexpr QLatin1StringView name{#name};
// Two entries with the same name fail to compile here as a redefinition. In the list itself, a
// default with a comma outside parentheses would be split into extra macro arguments, and notes
// between entries must use the block form, because a line comment would swallow every continued
// line after it.
TOVIK_SETTINGS(TOVIK_SETTING_KEY)
#undef TOVIK_SETTING_KEY
inline constexpr QLatin1StringView parentalPin{"parentalPin"};
}  // namespace setting

// Every setting key with its stored type and default.
struct SettingKey {
    // One value for each C++ type the list may use: bool, qint64, double, QString and QStringList,
    // matched by typeOf when the table is built. A further type needs a value here, a branch in
    // typeOf and its own way to be read and written in the service. Int stands for 64 bits, so an
    // entry declared as plain int does not compile.
    enum class Type { Bool, Int, Double, Text, TextList };
    // The bare key, without the "setting." prefix used in the stores. It views a string literal,
    // so it stays valid as long as the program runs.
    QLatin1StringView key;
    // Debug builds check this on typed reads: asking boolValue for continueLimit, an Int, stops at
    // an assertion.
    Type type;
    // A function and not a stored value, so the showMatchesRow default asks for the country code
    // at each call. It has to be a plain function or a lambda without captures, as nothing else
    // converts to this pointer. The variant it returns holds the declared type: for continueLimit
    // a qint64 30, not an int.
    QVariant (*defaultValue)();
};
// Built at the first call and the same list from then on, in the order of the macro list with the
// parental PIN added last. Code that walks it meets the PIN's row too and must allow for its value
// being kept in the secure store.
const QList<SettingKey> &allSettingKeys();
// The match is exact and case-sensitive on the bare key: "posterSize" is found, "PosterSize" and
// "setting.posterSize" give null. The pointer leads into the shared list, so callers must not
// delete it and may keep it while the program runs.
const SettingKey *findSettingKey(const QString &key);  // none for an unknown key
// Computes the default afresh and ignores a saved value, so it also works before the settings are
// loaded. Test isValid() to detect an unknown key, not emptiness: audioLanguage has a valid
// variant holding an empty string.
QVariant settingDefault(const QString &key);  // invalid for an unknown key

}  // namespace tovik
