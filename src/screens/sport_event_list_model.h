#pragma once

#include "data/sports_events.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace tovik {

// The match cards of the sports row, with their texts as of `now`.
class SportEventListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by the home screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Grows with every new content, for bindings over cardAt.
    Q_PROPERTY(int revision READ revision NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        DateTextRole,
        ChannelsTextRole,
        LiveRole,
        MatchedRole,
        StripeColorRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setEvents(QList<SportEvent> events, const QDateTime &now, const QString &dateFormat);
    const SportEvent *eventAt(int row) const;
    int revision() const { return m_revision; }
    // Every role of a row by its name.
    Q_INVOKABLE QVariantMap cardAt(int row) const;
    int count() const { return int(m_events.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    int m_revision = 0;
    QList<SportEvent> m_events;
    QDateTime m_now;
    QString m_dateFormat;
};

}  // namespace tovik
