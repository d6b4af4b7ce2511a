/*
 * Steps through the list with m_next, putting one request to the client and waiting for its answer
 * before the next. start() issues the first request; the continuation of each answer calls
 * request() again, at once or through a timer. request() is also where a run ends, on an exhausted
 * list or a stored rate-limit error. finish() sets m_done, which late answers and timers check
 * before doing anything.
 */
#include "data/release_date_run.h"

#include "core/errors.h"
#include "core/json_text.h"
#include "data/xtream_client.h"

#include <QTimer>

namespace tovik {

ReleaseDateRun::ReleaseDateRun(XtreamClient &client, Profile profile, QList<CatalogItemPtr> items,
                               std::chrono::milliseconds pause, Found found, QObject *parent)
    : QObject(parent), m_client(client), m_profile(std::move(profile)), m_items(std::move(items)), m_pause(pause),
      m_found(std::move(found))
{}

QFuture<void> ReleaseDateRun::start()
{
    m_promise.start();
    QFuture<void> future = m_promise.future();
    request();
    return future;
}

void ReleaseDateRun::stop()
{
    if (m_done)
        return;
    // Cancelled before finish(), so that the future ends as cancelled and not as a plain success.
    m_promise.future().cancel();
    finish();
}

QString ReleaseDateRun::releaseTextOf(const QJsonObject &answer)
{
    const QJsonValue info = answer.value(QLatin1StringView("info"));
    if (!info.isObject())
        return {};
    const QJsonObject fields = info.toObject();
    for (const char *key : {"releasedate", "releaseDate", "release_date"}) {
        const QJsonValue value = fields.value(QLatin1StringView(key));
        if (!value.isNull() && !value.isUndefined())
            return jsonValueText(value);
    }
    return {};
}

void ReleaseDateRun::request()
{
    if (m_done)
        return;
    if (m_next >= m_items.size() || m_rateLimit) {
        if (m_rateLimit)
            m_promise.setException(m_rateLimit);
        finish();
        return;
    }
    const CatalogItemPtr item = m_items[m_next++];
    QFuture<QJsonObject> answer = item->type() == CatalogType::series ? m_client.seriesInfo(m_profile, item->streamId())
                                                                      : m_client.vodInfo(m_profile, item->streamId());
    // Takes the future itself, so it also runs for a failed answer; result() then rethrows the
    // error inside the try block.
    answer.then(this, [this, item](QFuture<QJsonObject> done) {
        if (m_done)
            return;
        try {
            const QString release = releaseTextOf(done.result());
            if (!release.isEmpty())
                m_found(item->id(), release);
        } catch (const ProviderRateLimitError &) {
            m_rateLimit = std::current_exception();
        } catch (...) {
            // Any other failure only costs this item its date.
        }
        // After the last item or a rate limit there is nothing to pause for: request() is called
        // at once and ends the run.
        if (m_rateLimit || m_next >= m_items.size())
            request();
        else
            QTimer::singleShot(m_pause, this, [this] { request(); });
    });
}

void ReleaseDateRun::finish()
{
    m_done = true;
    m_promise.finish();
    deleteLater();
}

}  // namespace tovik
