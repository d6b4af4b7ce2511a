#pragma once

#include "data/catalog_model.h"

#include <QAbstractListModel>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace tovik {

// What a card shows of an item: id, name, logo and rating.
QVariantMap itemCardValue(const CatalogItem &item);

// The posters of one home rail.
class HomeItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by the home screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Grows with every new content, for bindings over cardAt.
    Q_PROPERTY(int revision READ revision NOTIFY countChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setItems(QList<CatalogItemPtr> items);
    CatalogItemPtr itemAt(int row) const { return m_items.value(row); }
    int revision() const { return m_revision; }
    // Every role of a row by its name.
    Q_INVOKABLE QVariantMap cardAt(int row) const;
    int count() const { return int(m_items.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    int m_revision = 0;
    QList<CatalogItemPtr> m_items;
};

}  // namespace tovik
