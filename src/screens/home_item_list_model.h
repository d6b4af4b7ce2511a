#pragma once

#include "data/catalog_model.h"
#include "screens/card_list_model.h"

#include <QSet>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace tovik {

// What a card shows of an item: id, name, logo and rating.
QVariantMap itemCardValue(const CatalogItem &item);

// The posters of one home rail.
class HomeItemListModel : public tovik::CardListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by the home screen")

public:
    enum Role { ItemRole = Qt::UserRole + 1 };

    using CardListModel::CardListModel;

    void setItems(QList<CatalogItemPtr> items);
    CatalogItemPtr itemAt(int row) const { return m_items.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CatalogItemPtr> m_items;
};

}  // namespace tovik
