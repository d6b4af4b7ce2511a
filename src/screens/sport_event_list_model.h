/*
 * Declares the list model that keeps the matches and what is needed to word them.
 */
#pragma once

#include "data/sports_events.h"
#include "screens/card_list_model.h"

#include <QDateTime>
#include <QtQml/qqml.h>

namespace tovik {

// The match cards of the sports row, with their texts as of `now`.
class SportEventListModel : public tovik::CardListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by the home screen")

public:
    enum Role {
        // Starts above Qt::UserRole to keep clear of Qt's own roles. A new role also needs a case
        // in data() and a name in roleNames().
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        DateTextRole,
        ChannelsTextRole,
        LiveRole,
        MatchedRole,
        StripeColorRole,
    };

    using CardListModel::CardListModel;

    void setEvents(QList<SportEvent> events, const QDateTime &now, const QString &dateFormat);
    // The pointer leads into m_events, so do not keep it past the next setEvents().
    const SportEvent *eventAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SportEvent> m_events;
    QDateTime m_now;
    QString m_dateFormat;
};

}  // namespace tovik
