#include "data/http_fetcher.h"

#include "core/errors.h"
#include "data/http_transfer.h"

#include <QPromise>
#include <QTimer>

namespace tovik {

namespace {

// How soon a held body is looked at again.
constexpr std::chrono::milliseconds kHeldBodyRecheck{2};

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

}  // namespace

std::exception_ptr transportFailure(QNetworkReply::NetworkError code)
{
    const QString detail = QStringLiteral("network error %1").arg(int(code));
    switch (code) {
    case QNetworkReply::TimeoutError:
        return std::make_exception_ptr(TimeoutError(detail));
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return std::make_exception_ptr(HttpExchangeError(detail));
    default:
        // Refused, closed, unknown host, TLS handshake, proxy and other socket failures.
        return std::make_exception_ptr(ConnectionError(detail));
    }
}

struct HttpFetcher::Exchange {
    QPromise<HttpAnswer> promise;
    HttpAnswer answer;
    qint64 maxBodyBytes = 0;
    std::function<void(const QByteArray &)> bodyChunk;
    std::function<bool()> holdBody;
    std::shared_ptr<HttpTransfer> transfer;
    QTimer *deadline = nullptr;  // owned by the fetcher
    bool recheckPending = false;  // a look after a hold is on its way
    int status = 0;  // of the answer's head, once in
    qint64 bodyBytes = 0;  // unpacked

    // A declared length past the cap ends the exchange before the body comes.
    void takeHead(const AnswerHead &head)
    {
        status = head.status;
        if (maxBodyBytes > 0 && head.contentLength.value_or(0) > maxBodyBytes)
            dropAsTooLarge();
    }

    // Takes what has arrived; past the cap the body is dropped.
    void take(const QByteArray &piece)
    {
        if (answer.tooLarge || piece.isEmpty())
            return;
        bodyBytes += piece.size();
        if (maxBodyBytes > 0 && bodyBytes > maxBodyBytes)
            dropAsTooLarge();
        else if (bodyChunk && isSuccess(status))
            bodyChunk(piece);
        else
            answer.body += piece;
    }

    void dropAsTooLarge()
    {
        answer.tooLarge = true;
        answer.body.clear();
        answer.body.squeeze();
    }
};

HttpFetcher::HttpFetcher(QObject *parent) : QObject(parent) {}

HttpFetcher::~HttpFetcher()
{
    dropAll(std::make_exception_ptr(ConnectionError(QStringLiteral("request dropped"))));
}

QFuture<HttpAnswer> HttpFetcher::get(const HttpRequest &request)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->maxBodyBytes = request.maxBodyBytes;
    exchange->bodyChunk = request.bodyChunk;
    exchange->holdBody = request.holdBody;
    exchange->promise.start();
    m_running.insert(exchange.get(), exchange);

    // The wait for the answer and each silence within it; a receiver that
    // holds the body is our wait, not the server's (see readOn).
    exchange->deadline = new QTimer(this);
    exchange->deadline->setSingleShot(true);
    connect(exchange->deadline, &QTimer::timeout, this, [this, weak = std::weak_ptr(exchange)] {
        if (const std::shared_ptr<Exchange> timedOut = weak.lock())
            settle(timedOut, std::make_exception_ptr(TimeoutError(QStringLiteral("deadline passed"))));
    });
    exchange->deadline->start(request.deadline);

    QList<std::pair<QByteArray, QByteArray>> headers{{"Accept-Encoding", "gzip, deflate"}};
    headers += request.headers;
    exchange->transfer = HttpTransfer::start({
        .url = request.url,
        .headers = headers,
        .held = kStreamedReadBufferBytes,
        .announce =
            [this, weak = std::weak_ptr(exchange)] {
                QMetaObject::invokeMethod(
                    this,
                    [this, weak] {
                        if (const std::shared_ptr<Exchange> arrived = weak.lock())
                            readOn(arrived);
                    },
                    Qt::QueuedConnection);
            },
    });
    return exchange->promise.future();
}

void HttpFetcher::readOn(const std::shared_ptr<Exchange> &exchange)
{
    if (!m_running.contains(exchange.get()))
        return;
    if (exchange->holdBody && exchange->holdBody()) {
        exchange->deadline->start();
        // What waits is looked at again while nothing new is announced.
        if (!exchange->recheckPending) {
            exchange->recheckPending = true;
            QTimer::singleShot(kHeldBodyRecheck, this, [this, weak = std::weak_ptr(exchange)] {
                if (const std::shared_ptr<Exchange> held = weak.lock()) {
                    held->recheckPending = false;
                    readOn(held);
                }
            });
        }
        return;
    }
    const Arrivals arrivals = exchange->transfer->take();
    if (arrivals.head || !arrivals.body.isEmpty())
        exchange->deadline->start();
    if (arrivals.head)
        exchange->takeHead(*arrivals.head);
    exchange->take(arrivals.body);
    // A 2xx body whose packing broke is no answer; another status keeps what its body gave.
    if (arrivals.badPacking && isSuccess(exchange->status) && !exchange->answer.tooLarge) {
        settle(exchange, std::make_exception_ptr(HttpExchangeError(QStringLiteral("packed body broken or cut"))));
        return;
    }
    if (exchange->answer.tooLarge) {
        exchange->answer.status = exchange->status;
        settle(exchange, nullptr);
        return;
    }
    if (arrivals.endCode)
        finish(exchange, *arrivals.endCode);
}

void HttpFetcher::finish(const std::shared_ptr<Exchange> &exchange, int endCode)
{
    if (endCode != 0) {
        // A body cut by the connection is no answer, whatever its status.
        settle(exchange, transferFailure(endCode));
    } else if (exchange->status == 0) {
        // Nor is a head the connection cut.
        settle(exchange, std::make_exception_ptr(ConnectionError(QStringLiteral("answer ended inside its head"))));
    } else {
        exchange->answer.status = exchange->status;
        settle(exchange, nullptr);
    }
}

void HttpFetcher::settle(const std::shared_ptr<Exchange> &exchange, const std::exception_ptr &failure)
{
    m_running.remove(exchange.get());
    exchange->transfer->stop();
    exchange->deadline->stop();
    exchange->deadline->deleteLater();
    if (failure)
        exchange->promise.setException(failure);
    else
        exchange->promise.addResult(std::move(exchange->answer));
    exchange->promise.finish();
}

void HttpFetcher::abortAll()
{
    dropAll(nullptr);
}

void HttpFetcher::dropAll(const std::exception_ptr &failure)
{
    const QHash<Exchange *, std::shared_ptr<Exchange>> running = std::exchange(m_running, {});
    for (const std::shared_ptr<Exchange> &exchange : running) {
        exchange->transfer->stop();
        exchange->deadline->stop();
        exchange->deadline->deleteLater();
        if (failure) {
            exchange->promise.setException(failure);
        } else {
            exchange->promise.future().cancel();
        }
        exchange->promise.finish();
    }
}

}  // namespace tovik
