#pragma once

#include "data/catalog_repository.h"
#include "settings_pages/settings_page_state.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

namespace tovik {

// The hub's tiles in display order: title (translated, follows a language
// switch), icon and the route of the page it opens ("" while that page is not
// built: the tile opens nothing).
class SettingsHubTileModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings hub.")

public:
    enum Role { TitleRole = Qt::UserRole + 1, IconRole, RouteRole };

    explicit SettingsHubTileModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    QString route(int row) const;
    bool forAccount(int row) const;
};

class SettingsHubScreenState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::SettingsHubTileModel *tiles READ tiles CONSTANT)
    // The active account's CatalogRepository; without one, the account's pages stay closed.
    Q_PROPERTY(tovik::CatalogRepository *repository MEMBER m_repository NOTIFY repositoryChanged)

public:
    explicit SettingsHubScreenState(QObject *parent = nullptr);

    SettingsHubTileModel *tiles() { return &m_tiles; }
    Q_INVOKABLE double sideInset(double pageWidth) const;
    Q_INVOKABLE int columns(double gridWidth) const;
    Q_INVOKABLE double tileWidth(double gridWidth) const;
    Q_INVOKABLE void open(int row);

signals:
    void repositoryChanged();

private:
    SettingsHubTileModel m_tiles;
    QPointer<CatalogRepository> m_repository;
};

}  // namespace tovik
