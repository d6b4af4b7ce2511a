#include "data/http_fetcher.h"

#include "core/errors.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QTimer>
#include <memory>

namespace tovik {

namespace {

// Errors Qt derives from the HTTP status alone; the status attribute tells more.
bool isStatusError(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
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

}  // namespace

HttpFetcher::HttpFetcher(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
}

HttpFetcher::~HttpFetcher()
{
    abortAll();
}

QFuture<HttpAnswer> HttpFetcher::get(const QUrl &url, std::chrono::milliseconds deadline)
{
    auto promise = std::make_shared<QPromise<HttpAnswer>>();
    promise->start();
    QFuture<HttpAnswer> future = promise->future();

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_manager->get(request);
    m_running.insert(reply);

    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(deadline);

    connect(reply, &QNetworkReply::finished, this, [this, reply, promise, timedOut] {
        m_running.remove(reply);
        reply->deleteLater();
        const QNetworkReply::NetworkError code = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (*timedOut) {
            promise->setException(TimeoutError(QStringLiteral("deadline passed")));
        } else if (status.isValid() && isStatusError(code)) {
            promise->addResult(HttpAnswer{status.toInt(), reply->readAll()});
        } else {
            promise->setException(transportFailure(code));
        }
        promise->finish();
    });
    return future;
}

void HttpFetcher::abortAll()
{
    const QSet<QNetworkReply *> running = std::exchange(m_running, {});
    for (QNetworkReply *reply : running) {
        // Disconnecting first releases the promise unfinished, which cancels its future.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

}  // namespace tovik
