/*
 * Gets the day's fixtures over HTTP and parses them into SportEvent lists. fetchTodayEvents starts
 * a chain of futures: the API, one more API try after a pause if the first failed with a listing
 * error, then the home page, whose result or failure is final. Both sources go through get, so
 * their parsing steps see only 2xx bodies within the size limit. Continuations take this object as
 * their context, so they run in its thread and are dropped once it is destroyed.
 */
#include "data/sports_listing_client.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/translator.h"
#include "data/answer_text.h"
#include "data/http_fetcher.h"
#include "data/outside_services.h"
#include "data/pending_answers.h"
#include "data/xtream_urls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QTimer>
#include <memory>

namespace tovik {

namespace {

using namespace std::chrono_literals;

// Given to each request on its own: if both API tries and the page run out of time, the caller
// waits about 12 + 1.5 + 12 + 12 = 37.5 s.
constexpr auto kDeadline = 12s;
constexpr int kRetryPauseMs = 1500;

SportsListingError unreachable()
{
    return SportsListingError(tovik::tr(QStringLiteral("match_guide_today_s_sport_could_not")));
}

SportsListingError unreadableAnswer()
{
    return SportsListingError(tovik::tr(QStringLiteral("match_guide_fixtures_could_not_read")));
}

// Any JSON value, a bare scalar included (the document reader takes only
// objects and lists, so the text is read as the one element of a list).
std::optional<QJsonValue> parseJsonValue(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument wrapped = QJsonDocument::fromJson(u'[' + text.toUtf8() + u']', &error);
    // The size check rejects text that is valid only inside the added brackets: "1,2" would become
    // a list of two, and an empty body a list of none.
    if (error.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        return std::nullopt;
    return wrapped.array().first();
}

QFuture<void> pause(QObject *context, int ms)
{
    // QPromise can only be moved, so a shared pointer lets the timer's callback hold it. If
    // `context` goes first the callback never runs, and destroying the unfinished promise cancels
    // the future.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QTimer::singleShot(ms, context, [promise] { promise->finish(); });
    return promise->future();
}

}  // namespace

// The clock is held by reference and must outlive the client. The fetcher is a child, so it goes
// with the client when close was not called.
SportsListingClient::SportsListingClient(const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_http(new HttpFetcher(this))
{}

void SportsListingClient::close()
{
    // Running requests fail as the fetcher goes.
    delete m_http;
    // Null is how get knows the client is closed; it also makes a second close harmless.
    m_http = nullptr;
}

QFuture<QList<SportEvent>> SportsListingClient::fetchTodayEvents()
{
    return tryApi(1);
}

QFuture<QList<SportEvent>> SportsListingClient::tryApi(int attempt)
{
    return fetchEventsFromApi()
        .then(this,
              [this, attempt](QFuture<QList<SportEvent>> tried) {
                  try {
                      // Rethrows the failure of the API request, if there was one.
                      const QList<SportEvent> events = tried.result();
                      // An empty list is no failure: it goes straight to the page, without the
                      // pause or a second try.
                      if (!events.isEmpty())
                          return readyFuture(events);
                  } catch (const SportsListingError &) {
                      // A second failure falls through to the page. Exceptions other than
                      // SportsListingError are not caught here and end the chain.
                      if (attempt == 1)
                          return pause(this, kRetryPauseMs).then(this, [this] { return tryApi(2); }).unwrap();
                  }
                  return fetchEventsFromPage();
              })
        .unwrap();
}

QFuture<QList<SportEvent>> SportsListingClient::fetchEventsFromApi()
{
    const QUrl url = urlWithFormQuery(outside::sportsBaseUrl() + QLatin1String("/api/v4.1/events/upcoming"),
                                      {{QStringLiteral("app_id"), outside::sportsAppId()},
                                       {QStringLiteral("api_key"), outside::sportsApiKey()},
                                       {QStringLiteral("brand"), outside::sportsBrand()},
                                       {QStringLiteral("day"), sportsDayKey(m_clock.now().date())},
                                       {QStringLiteral("limit"), QStringLiteral("300")}});
    return get(url).then(this, [this](const QByteArray &body) {
        const std::optional<QString> text = strictUtf8(body);
        const std::optional<QJsonValue> answer = text ? parseJsonValue(*text) : std::nullopt;
        if (!answer)
            throw unreadableAnswer();
        // An answer that is no object, or has no "data" list, counts as an empty list, not as an
        // error, and so leads tryApi to the page.
        const QJsonValue data = answer->toObject().value(QLatin1String("data"));
        return parseSportEvents(data.isArray() ? data.toArray() : QJsonArray(), m_clock.now());
    });
}

QFuture<QList<SportEvent>> SportsListingClient::fetchEventsFromPage()
{
    return get(QUrl(outside::sportsBaseUrl() + u'/')).then(this, [this](const QByteArray &body) {
        const std::optional<QString> page = strictUtf8(body);
        if (!page)
            throw ParseError(QStringLiteral("sports page is not UTF-8"));
        return parseSportEvents(extractPageEvents(*page), m_clock.now());
    });
}

QFuture<QByteArray> SportsListingClient::get(const QUrl &url)
{
    // Reported through the future, so callers handle a closed client like any failed request.
    if (!m_http)
        return QtFuture::makeExceptionalFuture<QByteArray>(unreachable());
    const HttpRequest request{
        .url = url,
        .deadline = kDeadline,
        .maxBodyBytes = kShortAnswerBytes,
        .headers = {{"User-Agent",
                     "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                     "Chrome/126.0 Safari/537.36"},
                    {"Accept-Language", "tr-TR,tr;q=0.9"}},
    };
    // The address carries the application id and key: no failure text ever mentions it.
    return m_http->get(request).then(this, [](QFuture<HttpAnswer> done) {
        HttpAnswer answer;
        try {
            // Rethrows what the fetcher reported; whatever it was, callers get the one general
            // message.
            answer = done.result();
        } catch (...) {
            throw unreachable();
        }
        // Tested before the status, so an oversized error page is reported as too large.
        if (answer.tooLarge)
            throw SportsListingError(tovik::tr(QStringLiteral("answer_too_large")));
        if (answer.status < 200 || answer.status > 299)
            throw SportsListingError(trArgs(QStringLiteral("match_guide_today_s_sport_came_back"), {answer.status}));
        return answer.body;
    });
}

}  // namespace tovik
