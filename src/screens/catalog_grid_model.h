#pragma once

#include "data/catalog_model.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// The channel card of the catalogue's grid, also shown by the home search.
inline constexpr int kChannelTileWidth = 186;
inline constexpr double kChannelTileRatio = 1.58;  // width / height

// The catalogue grid's tiles: a list of shared items read through an index
// of positions, so filtering and sorting never copy an item.
class CatalogGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the catalogue screen")

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, LogoRole, RatingRole, FavoriteRole };

    using QAbstractListModel::QAbstractListModel;

    // Row r shows items[order[r]].
    void show(QList<CatalogItemPtr> items, QList<int> order);
    void setFavorites(const QSet<QString> &ids);
    CatalogItemPtr itemAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CatalogItemPtr> m_items;
    QList<int> m_order;
    QSet<QString> m_favorites;
};

}  // namespace tovik
