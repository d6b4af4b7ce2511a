#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace tovik {

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// Plain GETs with a deadline for the whole exchange. Any answer with an HTTP
// status is a result; everything else fails with TimeoutError, ConnectionError
// or HttpExchangeError carrying a fixed detail (Qt's error text holds the
// address, and with it the credentials).
class HttpFetcher : public QObject {
    Q_OBJECT

public:
    explicit HttpFetcher(QObject *parent = nullptr);
    ~HttpFetcher() override;

    QFuture<HttpAnswer> get(const QUrl &url, std::chrono::milliseconds deadline);

    // Drops every running request: its future is cancelled, never failed, and
    // nothing attached to it runs.
    void abortAll();

private:
    QNetworkAccessManager *m_manager;
    QSet<QNetworkReply *> m_running;
};

}  // namespace tovik
