/*
 * Holds the episodes a detail page lists and answers a view's role requests from them; the screen
 * state fills it through show and reads the same list back to resolve a chosen row.
 */
#pragma once

#include "data/catalog_model.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// The episode cards of the season shown on the detail screen.
class DetailEpisodeModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail screen")

public:
    enum Role {
        ItemRole = Qt::UserRole + 1,  // the CatalogItemPtr, for the download button
        NumberRole,
        LogoRole,
        RatingStepsRole,
        RuntimeRole,
        PlotRole,
        HighlightedRole,
        ResumableRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void show(const QList<CatalogItemPtr> &episodes, const QString &highlightedId, const QSet<QString> &resumable);
    // Refers to the model's own list, so its content changes with the next show.
    const QList<CatalogItemPtr> &episodes() const { return m_episodes; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CatalogItemPtr> m_episodes;
    QString m_highlightedId;
    // Matched by id, so it may also name episodes that are not listed.
    QSet<QString> m_resumable;
};

}  // namespace tovik
