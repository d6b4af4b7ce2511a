#include "playback/multi_view_models.h"

#include "playback/live_channel_lists.h"
#include "playback/video_surface.h"

namespace tovik {

void MultiViewTileModel::setTile(int index, const CatalogItemPtr &channel, VideoSurface *surface)
{
    m_tiles.at(size_t(index)) = {channel, surface};
    emit dataChanged(this->index(index), this->index(index));
}

void MultiViewTileModel::setAudioTile(int index)
{
    m_audioTile = index;
    emit dataChanged(this->index(0), this->index(kTiles - 1), {AudioRole});
}

int MultiViewTileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kTiles;
}

QVariant MultiViewTileModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tile &tile = m_tiles.at(size_t(index.row()));
    switch (role) {
    case HasChannelRole:
        return bool(tile.channel);
    case Qt::DisplayRole:
    case NameRole:
        return tile.channel ? tile.channel->name() : QString();
    case SurfaceRole:
        return QVariant::fromValue(tile.surface.data());
    case AudioRole:
        return tile.channel && index.row() == m_audioTile;
    default:
        return {};
    }
}

QHash<int, QByteArray> MultiViewTileModel::roleNames() const
{
    return {{HasChannelRole, "hasChannel"}, {NameRole, "name"}, {SurfaceRole, "surface"}, {AudioRole, "audio"}};
}

void MultiViewChannelModel::setChannels(const QList<CatalogItemPtr> &channels)
{
    m_channels = channels;
    refilter();
}

void MultiViewChannelModel::setQuery(const QString &query)
{
    m_query = query.trimmed();
    refilter();
}

void MultiViewChannelModel::refilter()
{
    beginResetModel();
    m_shown = channelsMatching(m_channels, m_query);
    endResetModel();
    emit countChanged();
}

CatalogItemPtr MultiViewChannelModel::itemAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? m_shown.at(row) : CatalogItemPtr();
}

int MultiViewChannelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant MultiViewChannelModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CatalogItemPtr &item = m_shown.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item->name();
    case LogoRole:
        return item->logo();
    default:
        return {};
    }
}

QHash<int, QByteArray> MultiViewChannelModel::roleNames() const
{
    return {{NameRole, "name"}, {LogoRole, "logo"}};
}

}  // namespace tovik
