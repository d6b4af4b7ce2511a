/*
 * Feeds the category panel and the channel list as Qt list models, both of which replace their
 * contents with a model reset. The channel model holds the whole list but reports just a growing
 * first part as rows, so a long list reaches the view in steps. The selected mark, the favourite
 * mark and the programme title are worked out when a row is read, so a change to them only has to
 * be announced.
 */
#include "playback/live_list_models.h"

#include <algorithm>

namespace tovik {

void LiveCategoryListModel::show(const QList<LiveCategoryEntry> &entries, const QString &selectedId)
{
    beginResetModel();
    m_entries = entries;
    m_selectedId = selectedId;
    endResetModel();
}

int LiveCategoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant LiveCategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LiveCategoryEntry &entry = m_entries.at(index.row());
    switch (role) {
    case IdRole:
        return entry.id;
    case Qt::DisplayRole:
    case NameRole:
        return entry.name;
    case CountRole:
        return entry.count;
    case SelectedRole:
        return entry.id == m_selectedId;
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveCategoryListModel::roleNames() const
{
    return {{IdRole, "categoryId"}, {NameRole, "name"}, {CountRole, "count"}, {SelectedRole, "selected"}};
}

void LiveChannelListModel::showChannels(const QList<CatalogItemPtr> &channels)
{
    beginResetModel();
    m_channels = channels;
    m_shownCount = kFirstRows;
    endResetModel();
    emit shownCountChanged();
}

void LiveChannelListModel::showAtLeast(int count)
{
    if (count <= m_shownCount)
        return;
    const int before = rowCount();
    const int after = std::min(count, int(m_channels.size()));
    // The insertion is announced before the count changes, because rowCount() follows the count at
    // once. With 100 channels and 80 shown, a request for 140 inserts rows 80 to 99; with 30
    // channels no row is added and only the count rises.
    if (after > before)
        beginInsertRows({}, before, after - 1);
    m_shownCount = count;
    if (after > before)
        endInsertRows();
    emit shownCountChanged();
}

void LiveChannelListModel::setCurrentId(const QString &id)
{
    m_currentId = id;
    rowsChanged(SelectedRole);
}

void LiveChannelListModel::setFavourites(const QSet<QString> &ids)
{
    m_favourites = ids;
    rowsChanged(FavoriteRole);
}

void LiveChannelListModel::rowsChanged(int role)
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {role});
}

CatalogItemPtr LiveChannelListModel::itemAt(int row) const
{
    // Channels past the shown part give null too, as does a negative row.
    return row >= 0 && row < rowCount() ? m_channels.at(row) : nullptr;
}

int LiveChannelListModel::rowCount(const QModelIndex &parent) const
{
    // The count may be larger than the list: 30 channels with the starting count of 80 give 30
    // rows.
    return parent.isValid() ? 0 : std::min(m_shownCount, int(m_channels.size()));
}

QVariant LiveChannelListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CatalogItem &item = *m_channels.at(index.row());
    switch (role) {
    case IdRole:
        return item.id();
    case Qt::DisplayRole:
    case NameRole:
        return item.name();
    case LogoRole:
        return item.logo();
    case SelectedRole:
        return item.id() == m_currentId;
    case FavoriteRole:
        return m_favourites.contains(item.id());
    case NowTitleRole:
        // The callback is set from outside; without one the title is empty.
        return m_nowTitle ? m_nowTitle(item) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveChannelListModel::roleNames() const
{
    return {{IdRole, "channelId"},      {NameRole, "name"},         {LogoRole, "logo"},
            {SelectedRole, "selected"}, {FavoriteRole, "favorite"}, {NowTitleRole, "nowTitle"}};
}

}  // namespace tovik
