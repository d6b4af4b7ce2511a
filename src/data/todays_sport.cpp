/*
 * Answers callers from one list of events held in memory, and asks the listing client for a new
 * one when there is none or the clock's date has moved on since the last fetch.
 */
#include "data/todays_sport.h"

#include "core/clock.h"
#include "data/sports_listing_client.h"

namespace tovik {

TodaysSport::TodaysSport(const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_client(new SportsListingClient(clock, this))
{}

QFuture<QList<SportEvent>> TodaysSport::events()
{
    if (m_closed)
        return cancelledFuture<QList<SportEvent>>();
    if (m_events && m_fetchedAt.date() == m_clock.now().date())
        return readyFuture(*m_events);
    // The caller joins the waiting answers before a fetch starts, so the end of that fetch settles
    // it with the others.
    QFuture<QList<SportEvent>> answer = m_answers.add();
    if (m_fetching)
        return answer;
    m_fetching = true;
    m_client->fetchTodayEvents().then(this, [this](QFuture<QList<SportEvent>> fetched) {
        if (m_closed)
            return;
        m_fetching = false;
        try {
            m_events = fetched.result();
            m_fetchedAt = m_clock.now();
            m_answers.resolve(*m_events);
        } catch (...) {
            // A failed fetch stores nothing, so the next call tries again.
            m_answers.fail(std::current_exception());
        }
    });
    return answer;
}

void TodaysSport::forget()
{
    m_events.reset();
    m_fetchedAt = QDateTime();
}

void TodaysSport::close()
{
    m_closed = true;
    m_answers.cancel();
    m_client->close();
}

}  // namespace tovik
