#include "screens/home_item_list_model.h"

namespace tovik {

QVariantMap itemCardValue(const CatalogItem &item)
{
    return {{QStringLiteral("id"), item.id},
            {QStringLiteral("name"), item.name},
            {QStringLiteral("logo"), item.logo},
            {QStringLiteral("rating"), item.rating}};
}

void HomeItemListModel::setItems(QList<CatalogItemPtr> items)
{
    if (items == m_items)
        return;
    beginResetModel();
    m_items = std::move(items);
    ++m_revision;
    endResetModel();
    emit countChanged();
}

QVariantMap HomeItemListModel::cardAt(int row) const
{
    const CatalogItemPtr item = itemAt(row);
    return item ? itemCardValue(*item) : QVariantMap();
}

int HomeItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HomeItemListModel::data(const QModelIndex &index, int role) const
{
    const CatalogItemPtr item = itemAt(index.row());
    if (!item || role != ItemRole)
        return {};
    return itemCardValue(*item);
}

QHash<int, QByteArray> HomeItemListModel::roleNames() const
{
    return {{ItemRole, "item"}};
}

}  // namespace tovik
