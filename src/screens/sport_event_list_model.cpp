/*
 * Serves a list of matches to QML as ready-made texts, flags and a stripe colour. setEvents()
 * swaps the list together with the time and date format, and data() works out each role from those
 * three when asked.
 */
#include "screens/sport_event_list_model.h"

#include "screens/home_texts.h"

#include <QColor>

namespace tovik {

namespace {

const QColor kLiveStripe = QColor::fromRgba(0xFFE4141F);

}  // namespace

void SportEventListModel::setEvents(QList<SportEvent> events, const QDateTime &now, const QString &dateFormat)
{
    // All three fields change inside the callback, so no row is worded with the time or format of
    // another list.
    replaceContent([&] {
        m_events = std::move(events);
        m_now = now;
        m_dateFormat = dateFormat;
    });
}

const SportEvent *SportEventListModel::eventAt(int row) const
{
    // With 3 events, rows 0 to 2 give a pointer; -1, the row of an invalid index, and 3 give null.
    return row >= 0 && row < m_events.size() ? &m_events[row] : nullptr;
}

int SportEventListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_events.size());
}

QVariant SportEventListModel::data(const QModelIndex &index, int role) const
{
    const SportEvent *event = eventAt(index.row());
    if (!event)
        return {};
    switch (role) {
    case TitleRole:
        return matchTitle(*event);
    case SubtitleRole:
        return matchSubtitle(*event);
    case DateTextRole:
        return matchDateText(*event, m_dateFormat);
    case ChannelsTextRole:
        return matchChannelsText(*event);
    case LiveRole:
        return isLiveEvent(*event, m_now);
    case MatchedRole:
        return event->channel != nullptr;
    case StripeColorRole:
        // Live comes first: a running match loses its sport's colour.
        return isLiveEvent(*event, m_now) ? kLiveStripe : sportColor(event->sport);
    default:
        return {};
    }
}

QHash<int, QByteArray> SportEventListModel::roleNames() const
{
    return {{TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {DateTextRole, "dateText"},
            {ChannelsTextRole, "channelsText"},
            {LiveRole, "live"},
            {MatchedRole, "matched"},
            {StripeColorRole, "stripeColor"}};
}

}  // namespace tovik
