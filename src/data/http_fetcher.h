#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tovik {

// TimeoutError, HttpExchangeError or ConnectionError for a Qt reply's transport
// error, with a fixed detail (Qt's error text holds the address).
std::exception_ptr transportFailure(QNetworkReply::NetworkError code);

struct HttpRequest {
    QUrl url;
    // For the answer to begin and for each silence within it: every piece that
    // arrives starts it again, so a long list that keeps arriving is not cut.
    std::chrono::milliseconds deadline;
    qint64 maxBodyBytes = 0;  // counted on the unpacked body; 0 = no cap
    QList<std::pair<QByteArray, QByteArray>> headers = {};
    // When set, the body of a 2xx answer is handed over piece by piece as it
    // arrives, through a read buffer of kStreamedReadBufferBytes, and the
    // answer's body stays empty; other answers keep their body.
    std::function<void(const QByteArray &)> bodyChunk = {};
    // With bodyChunk: while this says so, no more of the body is read and the
    // sender waits on the connection, so a receiver behind holds little of it.
    std::function<bool()> holdBody = {};
};

struct HttpAnswer {
    int status = 0;
    QByteArray body;  // empty when the body was too large or handed over in pieces
    bool tooLarge = false;  // the transfer was stopped once the body passed the cap
};

// Body caps by kind of answer: whole catalogues and playlists, and the short
// answers (sign-in, account and title details, short guides, sports pages).
inline constexpr qint64 kCatalogueAnswerBytes = 384ll << 20;
inline constexpr qint64 kShortAnswerBytes = 8ll << 20;
// Entries one answer may hold; more is no real catalogue but a hostile server.
inline constexpr qsizetype kMaxAnswerItems = 1'000'000;
// What a streamed answer may hold unread at once.
inline constexpr qint64 kStreamedReadBufferBytes = 1 << 20;

// An answer with more entries than kMaxAnswerItems.
class AnswerTooLargeError : public ParseError {
public:
    using ParseError::ParseError;
    const char *typeName() const override { return "AnswerTooLargeError"; }
    void raise() const override { throw *this; }
    AnswerTooLargeError *clone() const override { return new AnswerTooLargeError(*this); }
};

// Plain GETs with a deadline for the answer and for silence within it, sent by
// libcurl off this thread (see HttpTransfer) and answered on it. An HTTP
// status with its whole body (or with a body past the cap, or a declared
// length past it) is a result; a 2xx whose body was cut by the transport or by
// unpacking fails, as does everything else, with TimeoutError, ConnectionError
// or HttpExchangeError carrying a fixed detail that names no address, and with
// it no credentials. No more than kStreamedReadBufferBytes of an answer wait
// unread at a time.
class HttpFetcher : public QObject {
    Q_OBJECT

public:
    explicit HttpFetcher(QObject *parent = nullptr);
    // Requests still running fail with ConnectionError.
    ~HttpFetcher() override;

    QFuture<HttpAnswer> get(const HttpRequest &request);

    // Drops every running request: its future is cancelled, never failed, and
    // nothing attached to it runs.
    void abortAll();

private:
    struct Exchange;

    // Takes what has arrived, unless the receiver holds the body: then looks again shortly.
    void readOn(const std::shared_ptr<Exchange> &exchange);
    void finish(const std::shared_ptr<Exchange> &exchange, int endCode);
    // Ends the exchange with its answer, or with `failure` when there is one.
    void settle(const std::shared_ptr<Exchange> &exchange, const std::exception_ptr &failure);
    // Stops every running request; each future fails with `failure`, or is
    // cancelled when there is none.
    void dropAll(const std::exception_ptr &failure);

    QHash<Exchange *, std::shared_ptr<Exchange>> m_running;
};

}  // namespace tovik
