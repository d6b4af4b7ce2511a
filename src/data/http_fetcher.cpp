#include "data/http_fetcher.h"

#include "core/errors.h"
#include "data/body_inflater.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QTimer>

namespace tovik {

namespace {

// How soon a held body is looked at again.
constexpr std::chrono::milliseconds kHeldBodyRecheck{2};

bool isSuccess(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
}

// Errors Qt derives from the HTTP status alone; the status attribute tells more.
bool isStatusError(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError:  // also what Qt makes of a 407 from the server
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

// A redirect that names no place to go: Qt refuses it, but the server did answer.
bool isRedirectWithoutPlace(QNetworkReply::NetworkError code, const QVariant &status)
{
    return code == QNetworkReply::ProtocolUnknownError && status.toInt() >= 300 && status.toInt() < 400;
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
    bool recheckPending = false;  // a look after a hold is on its way
    QTimer *deadline = nullptr;  // owned by the reply
    qint64 bodyBytes = 0;  // unpacked
    bool timedOut = false;
    std::unique_ptr<BodyInflater> inflater;  // for a packed body
    bool unpackFailed = false;

    // Takes what has arrived; past the cap the body is dropped and the transfer stopped.
    void collect(QNetworkReply &reply)
    {
        if (answer.tooLarge || unpackFailed)
            return;
        // Read at its size: readAll grows its result past what has arrived
        // and copies it once more to do so.
        const QByteArray arrived = reply.read(reply.bytesAvailable());
        if (!inflater) {
            take(reply, arrived);
            return;
        }
        const auto takeUnpacked = [&](QByteArrayView piece) { return take(reply, piece.toByteArray()); };
        if (!inflater->inflate(arrived, takeUnpacked) && !answer.tooLarge) {
            unpackFailed = true;
            // Another status keeps what its body gave.
            if (isSuccess(reply))
                reply.abort();
        }
    }

    // False once the body passed the cap.
    bool take(QNetworkReply &reply, const QByteArray &piece)
    {
        bodyBytes += piece.size();
        if (maxBodyBytes > 0 && bodyBytes > maxBodyBytes) {
            stopAsTooLarge(reply);
            return false;
        }
        if (bodyChunk && isSuccess(reply))
            bodyChunk(piece);
        else
            answer.body += piece;
        return true;
    }

    // The answer's headers are in: a packed body is unpacked here, as it arrives.
    void takeHeaders(QNetworkReply &reply)
    {
        inflater = BodyInflater::forEncoding(reply.rawHeader("Content-Encoding"));
        checkDeclaredLength(reply);
    }

    // A declared length past the cap ends the exchange before the body comes.
    void checkDeclaredLength(QNetworkReply &reply)
    {
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        if (maxBodyBytes > 0 && length.isValid() && length.toLongLong() > maxBodyBytes)
            stopAsTooLarge(reply);
    }

    void stopAsTooLarge(QNetworkReply &reply)
    {
        answer.tooLarge = true;
        answer.body.clear();
        answer.body.squeeze();
        reply.abort();
    }

    void settle(const std::exception_ptr &failure)
    {
        if (failure)
            promise.setException(failure);
        else
            promise.addResult(std::move(answer));
        promise.finish();
    }
};

HttpFetcher::HttpFetcher(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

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

    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Asked for by name, a packed body comes as it was sent: Qt would unpack
    // all that has arrived at once, or stop a bomb as a broken transfer,
    // where the cap should count it as it grows.
    networkRequest.setRawHeader("Accept-Encoding", "gzip, deflate");
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    QNetworkReply *reply = m_manager->get(networkRequest);
    if (request.bodyChunk)
        reply->setReadBufferSize(kStreamedReadBufferBytes);
    m_running.insert(reply, exchange);

    // The wait for the answer and each silence within it; a receiver that
    // holds the body is our wait, not the server's (see readOn).
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, exchange] {
        exchange->timedOut = true;
        reply->abort();
    });
    deadline->start(request.deadline);
    exchange->deadline = deadline;
    connect(reply, &QNetworkReply::metaDataChanged, deadline, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::downloadProgress, deadline, qOverload<>(&QTimer::start));

    // Without a cap a whole body is read once, at the end.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, exchange] { exchange->takeHeaders(*reply); });
    if (request.maxBodyBytes > 0 || request.bodyChunk)
        connect(reply, &QNetworkReply::readyRead, this, [this, reply, exchange] { readOn(reply, exchange); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    return exchange->promise.future();
}

void HttpFetcher::readOn(QNetworkReply *reply, const std::shared_ptr<Exchange> &exchange)
{
    if (!m_running.contains(reply))
        return;
    if (exchange->holdBody && exchange->holdBody()) {
        exchange->deadline->start();
        // Once its read buffer is full the reply stops reading and signals nothing more.
        if (!exchange->recheckPending) {
            exchange->recheckPending = true;
            QTimer::singleShot(kHeldBodyRecheck, reply, [this, reply, exchange] {
                exchange->recheckPending = false;
                readOn(reply, exchange);
            });
        }
        return;
    }
    exchange->collect(*reply);
}

void HttpFetcher::finish(QNetworkReply *reply)
{
    const std::shared_ptr<Exchange> exchange = m_running.take(reply);
    reply->deleteLater();
    exchange->collect(*reply);
    const QNetworkReply::NetworkError code = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool success = isSuccess(*reply);
    if (exchange->timedOut) {
        exchange->settle(std::make_exception_ptr(TimeoutError(QStringLiteral("deadline passed"))));
    } else if (exchange->answer.tooLarge) {
        exchange->answer.status = status.toInt();
        exchange->settle(nullptr);
    } else if (success && exchange->unpackFailed) {
        exchange->settle(transportFailure(QNetworkReply::ProtocolFailure));
    } else if (success && code != QNetworkReply::NoError) {
        // A body cut by the connection is no answer.
        exchange->settle(transportFailure(code));
    } else if (success && exchange->inflater && exchange->inflater->cut()) {
        // Nor is one whose packed stream ends before its end.
        exchange->settle(transportFailure(QNetworkReply::ProtocolFailure));
    } else if (status.isValid() && (isStatusError(code) || isRedirectWithoutPlace(code, status))) {
        exchange->answer.status = status.toInt();
        exchange->settle(nullptr);
    } else {
        exchange->settle(transportFailure(code));
    }
}

void HttpFetcher::abortAll()
{
    dropAll(nullptr);
}

void HttpFetcher::dropAll(const std::exception_ptr &failure)
{
    const QHash<QNetworkReply *, std::shared_ptr<Exchange>> running = std::exchange(m_running, {});
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        QNetworkReply *reply = it.key();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        if (failure) {
            it.value()->settle(failure);
        } else {
            it.value()->promise.future().cancel();
            it.value()->promise.finish();
        }
    }
}

}  // namespace tovik
