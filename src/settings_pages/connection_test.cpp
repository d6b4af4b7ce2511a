/*
 * Tests the way to an account's server in two steps, a host lookup and then a GET, and probes one
 * poster beside them. Each step writes its outcome as a translated text and emits changed, so the
 * page fills in while the run goes on. The server steps are chained by callbacks and end in
 * finish, which clears m_running; the poster probe does not hold the run open. Every callback
 * carries the generation of its run and drops its result when a newer run has begun.
 */
#include "settings_pages/connection_test.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/http_fetcher.h"
#include "data/xtream_urls.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QUrl>
#include <optional>

namespace tovik {

namespace {

// Stands for the latency while there is no measured value.
const QString kDash = QStringLiteral("—");

// The answer of a finished GET, or none when it failed, was cancelled or timed out.
std::optional<HttpAnswer> answerOf(QFuture<HttpAnswer> &done)
{
    // The future has already finished here, so the wait does not block; it rethrows an exception
    // stored in the future, which becomes "no answer". A cancelled GET may hold no result, hence
    // the count check before result().
    try {
        done.waitForFinished();
        if (done.resultCount() > 0)
            return done.result();
    } catch (...) {
    }
    return std::nullopt;
}

// A GET on a client of its own, so that no connection of an earlier request is reused.
void getOnce(QObject *context, const QUrl &url, std::chrono::milliseconds limit,
             std::function<void(std::optional<HttpAnswer>)> done)
{
    auto *fetcher = new HttpFetcher(context);
    // The continuation takes the future rather than its value, so it also runs after a failure and
    // can release the fetcher in that case too. deleteLater leaves the fetcher alive until control
    // is back in the event loop.
    fetcher->get(HttpRequest{url, limit, kShortAnswerBytes})
        .then(context, [fetcher, done = std::move(done)](QFuture<HttpAnswer> finished) {
            fetcher->deleteLater();
            done(answerOf(finished));
        });
}

}  // namespace

QString firstPosterUrl(CatalogRepository &repository)
{
    // The order decides the pick: a live logo wins over any film or series picture. The prefix
    // test also accepts https, but it is case-sensitive, so an address in capitals is passed over.
    for (CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series}) {
        const std::optional<CatalogSection> section = repository.sectionFor(mode);
        if (!section)
            continue;
        for (const CatalogItemPtr &item : section->items) {
            const QString logo = item->logo();
            if (logo.startsWith(QLatin1StringView("http")))
                return logo;
        }
    }
    return {};
}

ConnectionTest::ConnectionTest(SettingsService &settings, QObject *parent) : ConnectionTest(parent)
{
    m_settings = &settings;
}

// m_reaching and m_posters copy m_server, which works because m_server is declared before them in
// the class.
ConnectionTest::ConnectionTest(QObject *parent)
    : QObject(parent), m_resolver(systemHostResolver()), m_server(tovik::tr(QStringLiteral("network_not_tried"))),
      m_reaching(m_server), m_latency(kDash), m_posters(m_server)
{}

ConnectionTest::~ConnectionTest() = default;

void ConnectionTest::run(const Profile &profile, CatalogRepository *repository)
{
    // probePoster and reachServer use m_settings without a check of their own and rely on this
    // one.
    if (m_running || !m_settings)
        return;
    // m_running covers only the server part, so a new run can start while the last poster probe is
    // still out. Say that probe holds 1: the new run makes the generation 2, and the late answer
    // is ignored.
    const int generation = ++m_generation;
    m_running = true;
    m_server = m_reaching = m_posters = tovik::tr(QStringLiteral("network_trying"));
    m_latency = kDash;
    emit changed();

    probePoster(repository, generation);

    const QString address = normalizeServerUrl(profile.server);
    const QString host = QUrl(address).host();
    // With an empty host the callback runs before lookUpHost returns, so the run can be over by
    // the time run() returns.
    lookUpHost(m_resolver, host, m_lookupLimit, this, [this, address, generation](const QList<QHostAddress> &found) {
        if (!isCurrent(generation))
            return;
        if (found.isEmpty()) {
            m_server = tovik::tr(QStringLiteral("network_not_found_check_internet_connection"));
            m_reaching = tovik::tr(QStringLiteral("network_could_not_tried"));
            finish(generation);
            return;
        }
        m_server = tovik::tr(QStringLiteral("network_found"));
        emit changed();
        reachServer(address, generation);
    });
}

void ConnectionTest::reachServer(const QString &address, int generation)
{
    // The lambda keeps a copy of the started stopwatch. As getOnce makes a new client, the time
    // includes setting up the connection, but not the earlier lookup.
    QElapsedTimer stopwatch;
    stopwatch.start();
    getOnce(this, QUrl(address + QStringLiteral("/player_api.php")), m_settings->requestTimeoutDuration(),
            [this, stopwatch, generation](std::optional<HttpAnswer> answer) {
                if (!isCurrent(generation))
                    return;
                if (!answer) {
                    m_reaching = tovik::tr(QStringLiteral("network_no_answer"));
                    m_latency = kDash;
                } else {
                    // Any HTTP status proves that the server was reached, so 404 also gets a
                    // latency. 401 and 403 have a text without the number; others show it.
                    m_reaching = answer->status == 401 || answer->status == 403
                        ? tovik::tr(QStringLiteral("network_reaching"))
                        : trArgs(QStringLiteral("network_reached_0"), {QString::number(answer->status)});
                    m_latency = QStringLiteral("%1 ms").arg(stopwatch.elapsed());
                }
                finish(generation);
            });
}

void ConnectionTest::probePoster(CatalogRepository *repository, int generation)
{
    // Data saver promises no pictures: not even one to test with.
    const QString address = repository && !m_settings->isDataSaverOn() ? firstPosterUrl(*repository) : QString();
    if (address.isEmpty()) {
        m_posters = tovik::tr(QStringLiteral("network_not_tried"));
        emit changed();
        return;
    }
    getOnce(this, QUrl(address), kPosterLimit, [this, address, generation](std::optional<HttpAnswer> answer) {
        if (!isCurrent(generation))
            return;
        // No answer leads to a second lookup, which shows whether the host name resolves at all;
        // an answer such as 404 is reported by its number instead.
        if (!answer) {
            explainPosterFailure(address, generation);
            return;
        }
        m_posters = answer->status == 200
            ? tovik::tr(QStringLiteral("network_found"))
            : trArgs(QStringLiteral("network_reached_0"), {QString::number(answer->status)});
        emit changed();
    });
}

void ConnectionTest::explainPosterFailure(const QString &address, int generation)
{
    const QString host = QUrl(address).host();
    lookUpHost(m_resolver, host, m_lookupLimit, this, [this, host, generation](const QList<QHostAddress> &found) {
        if (!isCurrent(generation))
            return;
        QString text = tovik::tr(QStringLiteral("network_no_answer")) + QStringLiteral(" — ") + host;
        // An address after the arrow means the name was resolved and the GET still brought no
        // answer. Without the arrow, the lookup failed or ran out of time.
        if (!found.isEmpty())
            text += QStringLiteral(" → ") + found.constFirst().toString();
        m_posters = text;
        emit changed();
    });
}

void ConnectionTest::finish(int generation)
{
    if (!isCurrent(generation))
        return;
    m_running = false;
    emit changed();
}

}  // namespace tovik
