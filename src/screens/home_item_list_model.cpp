/*
 * Feeds one rail of posters to its view, giving each card a single map of values instead of one
 * role per field.
 */
#include "screens/home_item_list_model.h"

namespace tovik {

QVariantMap itemCardValue(const CatalogItem &item)
{
    return {{QStringLiteral("id"), item.id()},
            {QStringLiteral("name"), item.name()},
            {QStringLiteral("logo"), item.logo()},
            {QStringLiteral("rating"), item.rating()}};
}

void HomeItemListModel::setItems(QList<CatalogItemPtr> items)
{
    // An equal list returns here, so the rows are not replaced for nothing.
    if (items == m_items)
        return;
    replaceContent([&] { m_items = std::move(items); });
}

int HomeItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant HomeItemListModel::data(const QModelIndex &index, int role) const
{
    // itemAt gives a null pointer for a row out of range, including the -1 of an invalid index.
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
