/*
 * Serves one list of episodes to a view, working out each role on demand from the items it holds.
 * Nothing is edited row by row: show replaces the list, the highlight and the resumable set
 * together, and data combines the three.
 */
#include "screens/detail_episode_model.h"

#include "screens/detail_texts.h"

namespace tovik {

void DetailEpisodeModel::show(const QList<CatalogItemPtr> &episodes, const QString &highlightedId,
                              const QSet<QString> &resumable)
{
    // The reset encloses all three assignments, so an attached view never reads the new episodes
    // with the old highlight or resumable set.
    beginResetModel();
    m_episodes = episodes;
    m_highlightedId = highlightedId;
    m_resumable = resumable;
    endResetModel();
}

int DetailEpisodeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_episodes.size());
}

QVariant DetailEpisodeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_episodes.size())
        return {};
    const CatalogItemPtr &episode = m_episodes[index.row()];
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(episode);
    // The position in the list shown, counted from 1, not a number taken from the episode itself.
    case NumberRole:
        return index.row() + 1;
    case LogoRole:
        return episode->logo();
    case RatingStepsRole: {
        const QString rating = episode->rating();
        // -1 marks an episode without a rating, since ratingHalfSteps answers 0 or more and could
        // not tell the two apart.
        return rating.trimmed().isEmpty() ? -1 : ratingHalfSteps(rating);
    }
    case RuntimeRole:
        return runtimeText(episode->duration());
    case PlotRole:
        return episode->plot();
    case HighlightedRole:
        return episode->id() == m_highlightedId;
    case ResumableRole:
        return m_resumable.contains(episode->id());
    default:
        return {};
    }
}

QHash<int, QByteArray> DetailEpisodeModel::roleNames() const
{
    return {{ItemRole, "item"},
            {NumberRole, "number"},
            {LogoRole, "logo"},
            {RatingStepsRole, "ratingSteps"},
            {RuntimeRole, "runtime"},
            {PlotRole, "plot"},
            {HighlightedRole, "highlighted"},
            {ResumableRole, "resumable"}};
}

}  // namespace tovik
