#pragma once

#include "data/catalog_model.h"
#include "screens/catalog_grid_model.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqml.h>

namespace tovik {

// Everything a search found as one virtualised list: for channels, films and
// series in turn, when found, a heading row and then rows of as many tiles as
// the width holds, so only the rows in sight are built.
class HomeSearchResults : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by the home screen")
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY layoutChanged)
    // The catalogue's channel card.
    Q_PROPERTY(int channelTileWidth READ channelTileWidth CONSTANT)
    Q_PROPERTY(double channelTileHeight READ channelTileHeight CONSTANT)

public:
    enum Role { KindRole = Qt::UserRole + 1, TitleRole, ItemsRole };
    // The width a tile takes with its gap.
    static constexpr double kChannelTileExtent = kChannelTileWidth + 12;
    static constexpr double kPosterTileExtent = 129 + 12;

    using QAbstractListModel::QAbstractListModel;

    void setResults(const QList<CatalogItemPtr> &items, const QSet<QString> &favoriteIds);
    void setFavoriteIds(const QSet<QString> &favoriteIds);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    bool isEmpty() const { return m_rows.isEmpty(); }
    int channelTileWidth() const { return kChannelTileWidth; }
    double channelTileHeight() const { return kChannelTileWidth / kChannelTileRatio; }

    // The item of a tile; null for a heading or past the row's end.
    CatalogItemPtr itemAt(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void layoutChanged();

private:
    struct Section {
        CatalogMode mode;
        QList<CatalogItemPtr> items;
    };
    struct Row {
        int section;
        int first = -1;  // -1 for the heading
        int count = 0;
    };

    void rebuildRows();

    QList<Section> m_sections;
    QList<Row> m_rows;
    QSet<QString> m_favoriteIds;
    double m_availableWidth = 0;
};

}  // namespace tovik
