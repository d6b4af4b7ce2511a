#pragma once

#include <QByteArray>
#include <QFuture>
#include <QNetworkRequest>
#include <QUrl>
#include <chrono>

#include "data/xtream_urls.h"

class QNetworkAccessManager;

namespace tovik {

struct BoundedAnswer {
    int status = 0;
    QByteArray body;        // empty when the body was too large
    bool tooLarge = false;  // the transfer was stopped once the body passed the cap
};

struct FetchLimits {
    std::chrono::milliseconds deadline;  // for the whole exchange
    qint64 maxBodyBytes = 0;             // counted on the decoded body; 0 = no cap
};

// A GET whose answer with any HTTP status is a result. Passing the deadline
// fails with TimeoutError, every other transport failure with ConnectionError;
// neither carries the address (it may hold credentials or keys).
// The address with the values as an HTML-form query (space as "+").
QUrl urlWithFormQuery(const QString &address, const QueryValues &values);

QFuture<BoundedAnswer> boundedGet(QNetworkAccessManager &manager, const QNetworkRequest &request, FetchLimits limits);

}  // namespace tovik
