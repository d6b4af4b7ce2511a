#pragma once

#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tovik {

class Clock;
class PreferencesStore;

// Episode number to overview text.
using EpisodeOverviews = QMap<int, QString>;

// The outside TV-metadata service: the JSON object at a path, or nothing on any failure.
using SeasonSource =
    std::function<QFuture<std::optional<QJsonObject>>(const QString &path, const QMap<QString, QString> &query)>;

// Episode overviews of series seasons, kept in memory and in the preferences
// store under "tmdb." + season key: 30 days, or 3 days for a season without
// any. Like every cache it never reports a failure.
class SeasonInfoCache : public QObject {
    Q_OBJECT

public:
    // The process-wide cache over the shared preferences; it has no source.
    static SeasonInfoCache &instance();
    SeasonInfoCache(PreferencesStore &preferences, const Clock &clock, SeasonSource source = {},
                    QObject *parent = nullptr);

    bool hasSource() const { return bool(m_source); }

    static QString seasonKey(qint64 seriesId, int season);

    // Never fails; an empty map when nothing is known.
    QFuture<EpisodeOverviews> episodeOverviews(qint64 seriesId, int season);
    void storeSeason(const QString &seasonKey, const EpisodeOverviews &overviews);
    // Nothing when missing, unreadable or too old (an old entry is removed).
    std::optional<EpisodeOverviews> storedSeason(const QString &seasonKey);
    // Forgets every season, in memory and in the preferences store.
    void clear();
    QFuture<std::optional<QJsonObject>> fetchSeasonRemote(const QString &path, const QMap<QString, QString> &query);

private:
    PreferencesStore &m_preferences;
    const Clock &m_clock;
    SeasonSource m_source;
    QHash<QString, EpisodeOverviews> m_memory;
};

}  // namespace tovik
