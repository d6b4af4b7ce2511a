#pragma once

#include "data/catalog_model.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace tovik {

class VideoSurface;

// The four tile positions of the multi-view, shown or not.
class MultiViewTileModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the multi-view")

public:
    enum Role { HasChannelRole = Qt::UserRole + 1, NameRole, SurfaceRole, AudioRole };
    static constexpr int kTiles = 4;

    using QAbstractListModel::QAbstractListModel;

    void setTile(int index, const CatalogItemPtr &channel, VideoSurface *surface);
    void setAudioTile(int index);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Tile {
        CatalogItemPtr channel;
        QPointer<VideoSurface> surface;
    };
    std::array<Tile, kTiles> m_tiles;
    int m_audioTile = 0;
};

// The channel picker's rows: the channels whose folded name holds the query.
class MultiViewChannelModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the multi-view")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, LogoRole };

    using QAbstractListModel::QAbstractListModel;

    void setChannels(const QList<CatalogItemPtr> &channels);
    void setQuery(const QString &query);
    int count() const { return int(m_shown.size()); }
    CatalogItemPtr itemAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void refilter();

    QList<CatalogItemPtr> m_channels;
    QList<CatalogItemPtr> m_shown;
    QString m_query;
};

}  // namespace tovik
