#pragma once

#include "data/sports_events.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

namespace tovik {

class Clock;
class HttpFetcher;

// Today's fixtures from the sports-listing service: its events API, tried
// twice, then the state object embedded in its home page. Failures are
// SportsListingError with a translated message (or ParseError from the page).
class SportsListingClient : public QObject {
    Q_OBJECT

public:
    explicit SportsListingClient(const Clock &clock, QObject *parent = nullptr);

    QFuture<QList<SportEvent>> fetchTodayEvents();
    QFuture<QList<SportEvent>> fetchEventsFromApi();
    QFuture<QList<SportEvent>> fetchEventsFromPage();

    // Drops the HTTP client; running and later requests fail.
    void close();

private:
    QFuture<QList<SportEvent>> tryApi(int attempt);
    // A 2xx body; transport failures and other statuses fail as SportsListingError.
    QFuture<QByteArray> get(const QUrl &url);

    const Clock &m_clock;
    HttpFetcher *m_http;
};

}  // namespace tovik
