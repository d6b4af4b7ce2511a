#include "data/bounded_fetch.h"

#include "core/errors.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QTimer>

namespace tovik {

namespace {

// Lives as a child of its reply, so a reply dropped with its manager still
// settles the future.
class BoundedFetch : public QObject {
public:
    BoundedFetch(QNetworkReply *reply, FetchLimits limits) : QObject(reply), m_reply(reply), m_limits(limits)
    {
        m_promise.start();
        connect(reply, &QNetworkReply::readyRead, this, &BoundedFetch::collect);
        connect(reply, &QNetworkReply::finished, this, &BoundedFetch::finish);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            m_reply->abort();
        });
        m_deadline.start(limits.deadline);
    }

    ~BoundedFetch() override
    {
        if (!m_settled)
            settle(std::make_exception_ptr(ConnectionError(QStringLiteral("request dropped"))));
    }

    QFuture<BoundedAnswer> future() { return m_promise.future(); }

private:
    void collect()
    {
        if (m_answer.tooLarge)
            return;
        m_answer.body += m_reply->readAll();
        if (m_limits.maxBodyBytes > 0 && m_answer.body.size() > m_limits.maxBodyBytes) {
            m_answer.tooLarge = true;
            m_answer.body.clear();
            m_reply->abort();
        }
    }

    void finish()
    {
        if (m_settled)
            return;
        m_deadline.stop();
        collect();
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        m_answer.status = status.isValid() ? status.toInt() : 0;
        if (m_timedOut)
            settle(std::make_exception_ptr(TimeoutError(QStringLiteral("no complete answer in time"))));
        else if (!m_answer.tooLarge && m_reply->error() != QNetworkReply::NoError && m_answer.status == 0)
            settle(std::make_exception_ptr(ConnectionError(QStringLiteral("no answer"))));
        else
            settle(nullptr);
        m_reply->deleteLater();
    }

    void settle(std::exception_ptr failure)
    {
        m_settled = true;
        if (failure)
            m_promise.setException(failure);
        else
            m_promise.addResult(std::move(m_answer));
        m_promise.finish();
    }

    QNetworkReply *m_reply;
    FetchLimits m_limits;
    QPromise<BoundedAnswer> m_promise;
    BoundedAnswer m_answer;
    QTimer m_deadline;
    bool m_timedOut = false;
    bool m_settled = false;
};

}  // namespace

QUrl urlWithFormQuery(const QString &address, const QueryValues &values)
{
    QByteArray query;
    for (const auto &[name, value] : values) {
        if (!query.isEmpty())
            query.append('&');
        query.append(encodeFormValue(name)).append('=').append(encodeFormValue(value));
    }
    QUrl url(address);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QFuture<BoundedAnswer> boundedGet(QNetworkAccessManager &manager, const QNetworkRequest &request, FetchLimits limits)
{
    auto *fetch = new BoundedFetch(manager.get(request), limits);
    return fetch->future();
}

}  // namespace tovik
