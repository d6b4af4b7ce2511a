/*
 * Holds an ordered list of episodes and the number of the row being played, and shows both to QML
 * as a list model. The static converters carry episodes to and from variant lists without touching
 * the model. Moving on takes two steps: step() finds the neighbour and changes nothing, then
 * setCurrent() moves the mark and tells the views.
 */
#include "playback/episode_queue.h"

#include <QVariantMap>

namespace tovik {

int EpisodeQueue::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_episodes.size());
}

QVariant EpisodeQueue::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Episode &episode = m_episodes.at(index.row());
    switch (role) {
    case IdRole:
        return episode.id;
    case NameRole:
    case Qt::DisplayRole:
        return episode.name;
    case UrlRole:
        return episode.url;
    case CurrentRole:
        return index.row() == m_current;
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeQueue::roleNames() const
{
    return {{IdRole, "id"}, {NameRole, "name"}, {UrlRole, "url"}, {CurrentRole, "current"}};
}

// Replaces the rows only: m_current keeps its number, and currentChanged() is not emitted.
void EpisodeQueue::setEpisodes(const QList<Episode> &episodes)
{
    beginResetModel();
    m_episodes = episodes;
    endResetModel();
}

QList<Episode> EpisodeQueue::fromVariant(const QVariantList &list)
{
    QList<Episode> episodes;
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        // A missing key gives an empty text, and the entry is still added, so row numbers match
        // the list passed in.
        episodes.append({map.value(QStringLiteral("id")).toString(), map.value(QStringLiteral("name")).toString(),
                         map.value(QStringLiteral("url")).toString()});
    }
    return episodes;
}

QVariantList EpisodeQueue::toVariant(const QList<Episode> &episodes)
{
    QVariantList list;
    for (const Episode &episode : episodes) {
        list.append(QVariantMap{{QStringLiteral("id"), episode.id},
                                {QStringLiteral("name"), episode.name},
                                {QStringLiteral("url"), episode.url}});
    }
    return list;
}

void EpisodeQueue::setCurrent(int index)
{
    if (index == m_current)
        return;
    const int before = m_current;
    m_current = index;
    // The old row loses the mark and the new one gains it, so both are refreshed. Going from 2 to
    // 3 reports rows 2 and 3; an index outside the list is stored but has no row to report.
    for (const int row : {before, index}) {
        if (row >= 0 && row < m_episodes.size())
            emit dataChanged(this->index(row), this->index(row), {CurrentRole});
    }
    emit currentChanged();
}

const Episode *EpisodeQueue::step(int delta) const
{
    // With three episodes and current 2, a delta of +1 gives target 3 and so nullptr. The pointer
    // refers into m_episodes and must not be kept across setEpisodes().
    const int target = m_current + delta;
    return target >= 0 && target < m_episodes.size() ? &m_episodes.at(target) : nullptr;
}

}  // namespace tovik
