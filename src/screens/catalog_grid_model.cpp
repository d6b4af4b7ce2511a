/*
 * Serves grid tiles by looking up each row in m_order and then the item in m_items. A new filter
 * or sort replaces both lists in one model reset, while a change of favourites only refreshes that
 * role on the existing rows.
 */
#include "screens/catalog_grid_model.h"

namespace tovik {

void CatalogGridModel::show(QList<CatalogItemPtr> items, QList<int> order)
{
    beginResetModel();
    m_items = std::move(items);
    m_order = std::move(order);
    endResetModel();
}

void CatalogGridModel::setFavorites(const QSet<QString> &ids)
{
    m_favorites = ids;
    // An empty grid has no last row, so there would be no valid range to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {FavoriteRole});
}

CatalogItemPtr CatalogGridModel::itemAt(int row) const
{
    // Only the row is checked; the entries of m_order must themselves be valid positions in
    // m_items.
    return row >= 0 && row < m_order.size() ? m_items[m_order[row]] : nullptr;
}

int CatalogGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

QVariant CatalogGridModel::data(const QModelIndex &index, int role) const
{
    const CatalogItemPtr item = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!item)
        return {};
    switch (role) {
    case IdRole:
        return item->id();
    case Qt::DisplayRole:
    case NameRole:
        return item->name();
    case LogoRole:
        return item->logo();
    case RatingRole:
        return item->rating();
    case FavoriteRole:
        return m_favorites.contains(item->id());
    default:
        return {};
    }
}

QHash<int, QByteArray> CatalogGridModel::roleNames() const
{
    return {
        {IdRole, "itemId"}, {NameRole, "name"}, {LogoRole, "logo"}, {RatingRole, "rating"}, {FavoriteRole, "favorite"}};
}

}  // namespace tovik
