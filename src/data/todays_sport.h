#pragma once

#include "data/pending_answers.h"
#include "data/sports_events.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <optional>

namespace tovik {

class Clock;
class SportsListingClient;

// Today's sport events as the listing gives them, fetched at most once a day;
// callers during a fetch share its answer.
class TodaysSport : public QObject {
    Q_OBJECT

public:
    explicit TodaysSport(const Clock &clock, QObject *parent = nullptr);

    QFuture<QList<SportEvent>> events();
    void forget();
    // Waiting callers are cancelled and later calls too.
    void close();

private:
    const Clock &m_clock;
    SportsListingClient *m_client;
    std::optional<QList<SportEvent>> m_events;
    QDateTime m_fetchedAt;
    bool m_fetching = false;
    bool m_closed = false;
    PendingAnswers<QList<SportEvent>> m_answers;
};

}  // namespace tovik
