/*
 * Looks up episode overviews in three steps: the in-memory map, then the preferences store, then
 * the source, with each later answer copied into m_memory. A fetched season is also written to the
 * store as JSON text with the write time and an episode map, which storedSeason() reads back and
 * checks for age. An absent source or a failed request becomes an empty map, which is cached in
 * the same way. An entry in m_memory is not checked for age again; it stays until clear().
 */
#include "data/season_info_cache.h"

#include "core/clock.h"
#include "core/preferences_store.h"
#include "core/shared_stores.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <limits>

namespace tovik {

namespace {

const QString kStorePrefix = QStringLiteral("tmdb.");
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
constexpr qint64 kSeasonInfoLifetimeMs = 30 * kDayMs;
constexpr qint64 kEmptyLifetimeMs = 3 * kDayMs;
// Default passed to toInteger() to mark "no integer here", since 0 and negative numbers could be
// real values.
constexpr qint64 kNotInteger = std::numeric_limits<qint64>::min();

// Nothing for a missing value, a text, a fraction such as 2.5 or a number outside the range of
// int: 3000000000 is refused instead of being mangled by the cast.
std::optional<int> intOf(const QJsonValue &value)
{
    const qint64 number = value.toInteger(kNotInteger);
    if (number == kNotInteger || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

// The value as text: a text as it is, a number in decimal, a flag as a word.
QString scalarText(const QJsonValue &value)
{
    return value.toVariant().toString();
}

EpisodeOverviews overviewsOf(const QJsonObject &season)
{
    EpisodeOverviews overviews;
    for (const QJsonValue &element : season.value(QLatin1StringView("episodes")).toArray()) {
        const QJsonObject episode = element.toObject();
        const std::optional<int> number = intOf(episode.value(QLatin1StringView("episode_number")));
        const QString overview = scalarText(episode.value(QLatin1StringView("overview"))).trimmed();
        // A season whose overviews are all blank yields an empty map and so gets the shorter
        // lifetime in the store.
        if (number && !overview.isEmpty())
            overviews.insert(*number, overview);
    }
    return overviews;
}

}  // namespace

SeasonInfoCache &SeasonInfoCache::instance()
{
    static SeasonInfoCache *cache = new SeasonInfoCache(SharedStores::preferences(), Clock::system());
    return *cache;
}

SeasonInfoCache::SeasonInfoCache(PreferencesStore &preferences, const Clock &clock, SeasonSource source,
                                 QObject *parent)
    : QObject(parent), m_preferences(preferences), m_clock(clock), m_source(std::move(source))
{}

QString SeasonInfoCache::seasonKey(qint64 seriesId, int season)
{
    return QStringLiteral("season.%1.%2").arg(seriesId).arg(season);
}

QFuture<EpisodeOverviews> SeasonInfoCache::episodeOverviews(qint64 seriesId, int season)
{
    const QString key = seasonKey(seriesId, season);
    if (const auto it = m_memory.constFind(key); it != m_memory.constEnd())
        return QtFuture::makeReadyFuture(*it);
    if (std::optional<EpisodeOverviews> stored = storedSeason(key)) {
        m_memory.insert(key, *stored);
        return QtFuture::makeReadyFuture(*stored);
    }
    const QString path = QStringLiteral("/3/tv/%1/season/%2").arg(seriesId).arg(season);
    return fetchSeasonRemote(path, {}).then(this, [this, key](const std::optional<QJsonObject> &answer) {
        const EpisodeOverviews overviews = answer ? overviewsOf(*answer) : EpisodeOverviews();
        // Kept even when empty, so that a season without an answer is not requested again on each
        // call.
        m_memory.insert(key, overviews);
        storeSeason(key, overviews);
        return overviews;
    });
}

void SeasonInfoCache::clear()
{
    m_memory.clear();
    // The key list is taken as a value first, because the loop removes entries from the store it
    // came from.
    const QStringList keys = m_preferences.keys();
    for (const QString &key : keys) {
        if (key.startsWith(kStorePrefix))
            m_preferences.remove(key);
    }
}

// Writes to the preferences store alone; m_memory is left as it is, so an entry already there
// still wins in episodeOverviews().
void SeasonInfoCache::storeSeason(const QString &seasonKey, const EpisodeOverviews &overviews)
{
    QJsonObject episodes;
    // JSON object keys are texts, so episode 7 is saved under "7"; storedSeason() turns it back
    // into a number.
    for (auto it = overviews.begin(); it != overviews.end(); ++it)
        episodes.insert(QString::number(it.key()), it.value());
    const QJsonObject entry{{"at", m_clock.now().toMSecsSinceEpoch()}, {"episodes", episodes}};
    // A failed write only costs a later fetch.
    const QString text = QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    m_preferences.setString(kStorePrefix + seasonKey, text);
}

std::optional<EpisodeOverviews> SeasonInfoCache::storedSeason(const QString &seasonKey)
{
    const QString storeKey = kStorePrefix + seasonKey;
    const std::optional<QString> text = m_preferences.getString(storeKey);
    if (!text)
        return std::nullopt;
    // Text that is not a JSON object gives an empty object here, which then fails the check of
    // "at" below and counts as not stored.
    const QJsonObject entry = QJsonDocument::fromJson(text->toUtf8()).object();
    const qint64 at = entry.value(QLatin1StringView("at")).toInteger(kNotInteger);
    const QJsonValue episodes = entry.value(QLatin1StringView("episodes"));
    if (at == kNotInteger || !episodes.isObject())
        return std::nullopt;
    const QJsonObject stored = episodes.toObject();
    const qint64 lifetime = stored.isEmpty() ? kEmptyLifetimeMs : kSeasonInfoLifetimeMs;
    // An entry aged exactly its lifetime is still used; one millisecond more and it is removed, so
    // the next look-up goes to the source.
    if (m_clock.now().toMSecsSinceEpoch() - at > lifetime) {
        m_preferences.remove(storeKey);
        return std::nullopt;
    }
    EpisodeOverviews overviews;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        bool isNumber = false;
        const int number = it.key().toInt(&isNumber, 10);
        if (isNumber)
            overviews.insert(number, scalarText(it.value()));
    }
    return overviews;
}

QFuture<std::optional<QJsonObject>> SeasonInfoCache::fetchSeasonRemote(const QString &path,
                                                                       const QMap<QString, QString> &query)
{
    if (!m_source)
        return QtFuture::makeReadyFuture(std::optional<QJsonObject>());
    // A handler without a parameter takes any exception, which keeps the promise that callers see
    // a missing answer and no failure.
    return m_source(path, query).onFailed([] { return std::optional<QJsonObject>(); });
}

}  // namespace tovik
