#pragma once

#include "data/catalog_model.h"
#include "playback/live_channel_lists.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tovik {

// The live player's category panel rows.
class LiveCategoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live player")

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, CountRole, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    void show(const QList<LiveCategoryEntry> &entries, const QString &selectedId);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<LiveCategoryEntry> m_entries;
    QString m_selectedId;
};

// The live player's channel rows: the first `shownCount` of the visible
// channels, sharing the section's items; rows are added as the count grows.
class LiveChannelListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live player")
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownCountChanged)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY shownCountChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, LogoRole, SelectedRole, FavoriteRole, NowTitleRole };
    // The title of what a channel shows now; "" for none.
    using NowTitle = std::function<QString(const CatalogItem &)>;

    static constexpr int kFirstRows = 80;
    static constexpr int kGrowBy = 60;

    using QAbstractListModel::QAbstractListModel;

    // A new list starts with the first rows again.
    void showChannels(const QList<CatalogItemPtr> &channels);
    void setCurrentId(const QString &id);
    void setFavourites(const QSet<QString> &ids);
    void setNowTitle(NowTitle nowTitle) { m_nowTitle = std::move(nowTitle); }
    // The guide moved on or was loaded.
    void refreshNowTitles() { rowsChanged(NowTitleRole); }
    int shownCount() const { return m_shownCount; }
    int channelCount() const { return int(m_channels.size()); }
    const QList<CatalogItemPtr> &channels() const { return m_channels; }
    // At least `count` rows (never more than there are channels).
    void showAtLeast(int count);
    CatalogItemPtr itemAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void shownCountChanged();

private:
    void rowsChanged(int role);

    QList<CatalogItemPtr> m_channels;
    int m_shownCount = kFirstRows;
    QString m_currentId;
    QSet<QString> m_favourites;
    NowTitle m_nowTitle;
};

}  // namespace tovik
