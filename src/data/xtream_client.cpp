/*
 * Talks to an Xtream player API and delivers catalogue sections, details, short guides and
 * episodes as futures. Requests pass through answerBody and send, which own the retries and turn
 * transport and status failures into messages for the viewer. Small answers arrive whole and are
 * decoded on a worker by decodedOnWorker, while categories and streams are fed to a reader piece
 * by piece through streamedOnWorker. Continuations run in the client's context and settle a shared
 * promise exactly where the outcome becomes known. Once closed, the client sends nothing more, and
 * promises dropped unfinished cancel their futures.
 */
#include "data/xtream_client.h"

#include "core/background_work.h"
#include "core/errors.h"
#include "core/json_text.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/http_fetcher.h"
#include "data/short_epg.h"
#include "data/worker_feed.h"
#include "data/xtream_parsing.h"

#include <QJsonArray>
#include <QPromise>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <optional>

namespace tovik {

namespace {

constexpr std::chrono::milliseconds kRetryPause{600};

// Holds pointers to string literals, which live as long as the program, so copies may be captured
// by continuations that run later.
struct ModeActions {
    const char *categories;
    const char *streams;
};

ModeActions actionsOf(CatalogMode mode)
{
    switch (mode) {
    case CatalogMode::live:
        return {"get_live_categories", "get_live_streams"};
    case CatalogMode::movies:
        return {"get_vod_categories", "get_vod_streams"};
    case CatalogMode::series:
        // Series is answered after the switch, which gives every path a return value while the
        // switch still names each mode.
        break;
    }
    return {"get_series_categories", "get_series"};
}

ProviderError providerError(const char *key)
{
    // The key is translated when the error is made, so the exception carries readable text and no
    // longer the key.
    return ProviderError(tovik::tr(QString::fromLatin1(key)));
}

// No answer at all: a server that went silent past the deadline was reached,
// so only the other failures speak of the address.
std::exception_ptr noAnswerFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TimeoutError &) {
        return std::make_exception_ptr(providerError("server_timed_out"));
    } catch (...) {
        return std::make_exception_ptr(providerError("xtream_api_server_could_not_reached_check"));
    }
}

// Called only for statuses outside 200 to 299. The single codes must be tested before the range,
// since 401 is also below 500; redirects that reach this point share the general message. A 429
// gets an exception type of its own, so callers can tell it from the rest.
std::exception_ptr statusFailure(int status)
{
    if (status == 429)
        return std::make_exception_ptr(
            ProviderRateLimitError(tovik::tr(QStringLiteral("xtream_api_provider_taking_too_many_requests"))));
    if (status == 401 || status == 403)
        return std::make_exception_ptr(providerError("xtream_api_username_password_was_not_accepted"));
    if (status == 404)
        return std::make_exception_ptr(providerError("xtream_api_no_server_was_found_at"));
    if (status < 500)
        return std::make_exception_ptr(providerError("xtream_api_server_could_not_answer_request"));
    return std::make_exception_ptr(providerError("xtream_api_something_temporarily_wrong_at_provider"));
}

// The categories and streams of a whole kind; every other action is short.
bool isCatalogueAction(const QString &action)
{
    // Built from actionsOf, so a changed action name keeps its larger size limit. The empty action
    // of a login matches none and counts as short.
    for (const CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series}) {
        const ModeActions actions = actionsOf(mode);
        if (action == QLatin1StringView(actions.categories) || action == QLatin1StringView(actions.streams))
            return true;
    }
    return false;
}

// The text form of a value, nothing for a missing or null one.
std::optional<QString> textOf(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return jsonValueText(value);
}

QString firstText(const QJsonObject &object, std::initializer_list<const char *> keys, const QString &fallback = {})
{
    // The first key that is present and not null ends the search, even if its text is empty; the
    // fallback is used only when none of the keys has a value.
    for (const char *key : keys) {
        if (std::optional<QString> text = textOf(object.value(QLatin1StringView(key))))
            return *text;
    }
    return fallback;
}

qint64 lenientInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        // toInteger answers this default for a number that is not a whole qint64, such as 12.7,
        // which is then truncated to 12 below.
        constexpr qint64 notIntegral = std::numeric_limits<qint64>::min();
        const qint64 exact = value.toInteger(notIntegral);
        if (exact != notIntegral)
            return exact;
        const double truncated = std::trunc(value.toDouble());
        // The largest qint64 has no exact double and rounds up to 2^63, which no longer fits;
        // hence the strict comparison. Casting a double outside the range would be undefined.
        const bool fits = truncated > double(notIntegral) && truncated < double(std::numeric_limits<qint64>::max());
        return fits ? qint64(truncated) : 0;
    }
    if (value.isString()) {
        bool ok = false;
        // " 7 " gives 7, while "7.5" is not a whole number in text form and gives 0.
        const qint64 number = value.toString().trimmed().toLongLong(&ok, 10);
        return ok ? number : 0;
    }
    return 0;
}

std::optional<int> decimalKey(const QString &key)
{
    // No number is kept apart from 0, so a season key such as "Extras" leaves the season unset
    // while "0" is a season of its own.
    bool ok = false;
    const int number = key.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<CatalogItemFields> episodeFields(const QJsonObject &entry, const QString &seasonKey,
                                               const QString &playbackPrefix, const CatalogItem &series)
{
    // The id goes into both the item's id and its address, so an entry without one is of no use
    // and is left out.
    const QString episodeId = firstText(entry, {"id"});
    if (episodeId.isEmpty())
        return std::nullopt;
    const QJsonValue infoValue = entry.value(QLatin1StringView("info"));
    // Where info is missing or is not an object, an empty object stands in, and the lookups below
    // fall back without further tests.
    const QJsonObject info = infoValue.isObject() ? infoValue.toObject() : QJsonObject();
    // The episode's own container, whatever the movieContainer setting says.
    std::optional<QString> extension = textOf(entry.value(QLatin1StringView("container_extension")));
    // The entry's own value goes first, then the one in info, and "mp4" last. Episode 812 with
    // "mkv" ends in "812.mkv".
    if (!extension)
        extension = textOf(info.value(QLatin1StringView("container_extension")));

    CatalogItemFields item;
    item.id = QStringLiteral("episode_") + episodeId;
    item.name = firstText(entry, {"title"}, QStringLiteral("Bölüm"));
    item.url = playbackPrefix + episodeId + u'.' + extension.value_or(QStringLiteral("mp4"));
    item.type = CatalogType::episode;
    item.mode = CatalogMode::series;
    item.logo = firstText(info, {"movie_image"}, series.logo());
    item.streamId = episodeId;
    item.seriesId = series.streamId();
    // The parental filter follows an episode by its series' category.
    item.categoryId = series.categoryId();
    item.categoryName = series.categoryName();
    item.rating = firstText(info, {"rating", "rating_5based"});
    // Taken from the key the episode was listed under, not from a field of the entry.
    item.season = decimalKey(seasonKey);
    item.episodeNum = int(lenientInt(entry.value(QLatin1StringView("episode_num"))));
    item.details.plot = firstText(info, {"plot", "description", "overview"});
    item.details.releaseDate = firstText(info, {"releasedate", "release_date", "air_date"});
    item.details.duration = firstText(info, {"duration", "duration_secs"});
    return item;
}

// The result of a finished future; when it failed, the failure settles
// `promise` instead and there is nothing.
template <typename T, typename R> std::optional<T> resultOrPassFailure(QFuture<T> &done, QPromise<R> &promise)
{
    try {
        // result() throws the stored failure again, which is how it is moved over to the other
        // promise. On an empty answer the caller must simply return, as the promise is already
        // settled.
        return done.result();
    } catch (...) {
        promise.setException(std::current_exception());
        promise.finish();
        return std::nullopt;
    }
}

// Settles `promise` with what a worker read from an answer; a reader's
// failure becomes the message the viewer sees.
template <typename T> void settleParsed(QPromise<T> &promise, QFuture<T> &parsed)
{
    // The two known reader failures get a message of their own and must be caught ahead of the
    // general handler. Whatever else was thrown is passed on unchanged.
    try {
        promise.addResult(parsed.result());
    } catch (const AnswerTooLargeError &) {
        promise.setException(providerError("answer_too_large"));
    } catch (const ParseError &) {
        promise.setException(providerError("xtream_api_server_sent_something_unexpected_make"));
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

}  // namespace

// State of one request across all its tries. It is shared between the continuation and the retry
// timer; when the last holder lets go of it before finish, the promise is destroyed and its future
// is cancelled.
struct XtreamClient::Attempt {
    QUrl url;
    std::chrono::milliseconds deadline;
    qint64 maxBodyBytes;
    qint64 retriesLeft;
    BodySink sink;
    QPromise<QByteArray> promise;
};

XtreamClient::XtreamClient(QObject *parent) : XtreamClient(SettingsService::instance(), parent) {}

XtreamClient::XtreamClient(SettingsService &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_http(new HttpFetcher(this))
{}

XtreamClient::~XtreamClient()
{
    closeApiClient();
}

void XtreamClient::closeApiClient()
{
    // Set before the abort, so that a retry caused by an aborted request finds the client closed
    // in send and goes no further.
    m_closed = true;
    m_http->abortAll();
}

QFuture<QByteArray> XtreamClient::answerBody(const Profile &profile, const QString &action, const QueryValues &extra,
                                             BodySink sink)
{
    // Everything the request needs is fixed here, so a setting changed between two tries has no
    // effect on it. A negative retry count is treated as none.
    auto attempt = std::make_shared<Attempt>(Attempt{
        playerApiUri(profile, action, extra),
        m_settings.requestTimeoutDuration(),
        isCatalogueAction(action) ? kCatalogueAnswerBytes : kShortAnswerBytes,
        std::max<qint64>(0, m_settings.intValue(setting::retryCount)),
        std::move(sink),
        QPromise<QByteArray>(),
    });
    attempt->promise.start();
    // The future has to be taken before the attempt is moved into send.
    QFuture<QByteArray> future = attempt->promise.future();
    send(std::move(attempt));
    return future;
}

void XtreamClient::send(std::shared_ptr<Attempt> attempt)
{
    // A closed client lets the promise go unfinished, which cancels its future.
    if (m_closed)
        return;
    // Each try starts the body from its beginning, so the receiver must drop the pieces of the
    // failed one or they would be joined with the new ones.
    if (attempt->sink.restart)
        attempt->sink.restart();
    m_http
        ->get({.url = attempt->url,
               .deadline = attempt->deadline,
               .maxBodyBytes = attempt->maxBodyBytes,
               .bodyChunk = attempt->sink.piece,
               .holdBody = attempt->sink.backlogged})
        .then(this, [this, attempt](QFuture<HttpAnswer> done) {
            HttpAnswer answer;
            try {
                answer = done.result();
            } catch (...) {
                // No answer at all (time-out, no connection, refused, TLS): worth another try.
                if (attempt->retriesLeft > 0) {
                    // Counts the tries still to come: a retry count of 2 allows three requests in
                    // all. Only a missing answer is retried; an error status settles the promise
                    // at once.
                    --attempt->retriesLeft;
                    // With the client as context, the timer does not fire after the client is
                    // destroyed.
                    QTimer::singleShot(kRetryPause, this, [this, attempt] { send(attempt); });
                    return;
                }
                attempt->promise.setException(noAnswerFailure(std::current_exception()));
                attempt->promise.finish();
                return;
            }
            // Tested before the status, so that a body over the limit is reported as such even
            // when the status was 200.
            if (answer.tooLarge)
                attempt->promise.setException(providerError("answer_too_large"));
            else if (answer.status >= 200 && answer.status < 300)
                attempt->promise.addResult(std::move(answer.body));
            else
                attempt->promise.setException(statusFailure(answer.status));
            attempt->promise.finish();
        });
}

template <typename Parse> auto XtreamClient::decodedOnWorker(QFuture<QByteArray> body, Parse parse)
{
    using Result = std::invoke_result_t<Parse, QByteArray>;
    // QPromise can only be moved, so it is shared between the two nested continuations, and it
    // lives until the worker's result has been handed over.
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    QFuture<Result> future = promise->future();
    // A continuation that takes the future runs for results and failures; a
    // cancelled request runs nothing and the dropped promise cancels in turn.
    body.then(this, [this, promise, parse](QFuture<QByteArray> answer) {
        std::optional<QByteArray> bytes = resultOrPassFailure(answer, *promise);
        if (!bytes)
            return;
        // The bytes are moved into the task and parse is copied, so the worker uses nothing that
        // belongs to the client. The second continuation brings the result back to the client's
        // context.
        runInBackground([parse, bytes = *std::move(bytes)] {
            return parse(bytes);
        }).then(this, [promise](QFuture<Result> parsed) { settleParsed(*promise, parsed); });
    });
    return future;
}

template <typename Reader>
auto XtreamClient::streamedOnWorker(const Profile &profile, const char *action,
                                    std::function<std::unique_ptr<Reader>()> make)
{
    using Result = typename WorkerFeed<Reader>::Result;
    // The feed is held by the sink as well as by the continuation, so pieces may arrive for as
    // long as the request runs.
    auto feed = std::make_shared<WorkerFeed<Reader>>(std::move(make));
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    QFuture<Result> future = promise->future();
    const BodySink sink{[feed] { feed->restart(); }, [feed](const QByteArray &piece) { feed->take(piece); },
                        [feed] { return feed->backlogged(); }};
    answerBody(profile, QString::fromLatin1(action), {}, sink)
        .then(this, [this, promise, feed](QFuture<QByteArray> answer) {
            // Only success or failure of the request matters here, since the reader got its bytes
            // through the sink. The feed is asked for its result after the answer has ended well;
            // a failed request settles the promise with its own error.
            if (!resultOrPassFailure(answer, *promise))
                return;
            feed->result(this, [promise](QFuture<Result> parsed) { settleParsed(*promise, parsed); });
        });
    return future;
}

QFuture<QJsonValue> XtreamClient::playerApiRequest(const Profile &profile, const QString &action,
                                                   const QueryValues &extra)
{
    return decodedOnWorker(answerBody(profile, action, extra), &decodeJsonAnswer);
}

QFuture<QJsonObject> XtreamClient::checkLogin(const Profile &profile)
{
    return playerApiRequest(profile, QString()).then(this, [](const QJsonValue &answer) {
        if (!answer.isObject())
            throw providerError("xtream_api_server_sent_something_unexpected_make");
        const QJsonObject object = answer.toObject();
        const QJsonValue auth =
            object.value(QLatin1StringView("user_info")).toObject().value(QLatin1StringView("auth"));
        // A wrong login can come with an ordinary answer, so the status alone does not show it.
        // Just the number 0 is taken as a refusal; an answer without the field passes.
        if (auth.isDouble() && auth.toDouble() == 0)
            throw providerError("xtream_api_wrong_username_password");
        return object;
    });
}

QFuture<CatalogSection> XtreamClient::fetchKind(const Profile &profile, CatalogMode mode)
{
    const ModeActions actions = actionsOf(mode);
    auto promise = std::make_shared<QPromise<CatalogSection>>();
    promise->start();
    QFuture<CatalogSection> future = promise->future();
    // The streams are requested only after the categories have arrived, and a failure in either
    // step settles the one promise with that error. The function given creates a new reader at
    // each call.
    streamedOnWorker<CategoriesAnswerReader>(profile, actions.categories, [] {
        return std::make_unique<CategoriesAnswerReader>();
    }).then(this, [this, promise, profile, mode, actions](QFuture<QList<Category>> categories) {
        std::optional<QList<Category>> found = resultOrPassFailure(categories, *promise);
        if (!found)
            return;
        // The settings and the address prefix are read here, in the client's context, and travel
        // to the reader as plain values.
        const StreamJob job{
            mode,
            playbackPrefix(normalizeServerUrl(profile.server), streamType(mode), profile.username, profile.password),
            m_settings.liveStreamFormat(),
            m_settings.movieContainerFormat(),
        };
        streamedOnWorker<StreamsAnswerReader>(profile, actions.streams, [job] {
            return std::make_unique<StreamsAnswerReader>(job);
        }).then(this, [promise, found = *std::move(found)](QFuture<QList<CatalogItemPtr>> parsed) {
            if (std::optional<QList<CatalogItemPtr>> items = resultOrPassFailure(parsed, *promise)) {
                // Braces evaluate their parts from left to right, so the categories are counted
                // before the items are moved away. Swapping the two would count an emptied list.
                promise->addResult(CatalogSection{countedCategories(found, *items), *std::move(items)});
                promise->finish();
            }
        });
    });
    return future;
}

QFuture<QJsonObject> XtreamClient::objectOrEmpty(QFuture<QJsonValue> answer)
{
    // toObject gives an empty object for any other kind of value, so a provider that sends a list
    // or null leads to missing details and not to a failure.
    return answer.then(this, [](const QJsonValue &value) { return value.toObject(); });
}

QFuture<QJsonObject> XtreamClient::vodInfo(const Profile &profile, const QString &vodId)
{
    return objectOrEmpty(
        playerApiRequest(profile, QStringLiteral("get_vod_info"), {{QStringLiteral("vod_id"), vodId}}));
}

QFuture<QJsonObject> XtreamClient::seriesInfo(const Profile &profile, const QString &seriesId)
{
    return objectOrEmpty(
        playerApiRequest(profile, QStringLiteral("get_series_info"), {{QStringLiteral("series_id"), seriesId}}));
}

QFuture<ProgrammeList> XtreamClient::shortEpg(const Profile &profile, const QString &streamId)
{
    return playerApiRequest(profile, QStringLiteral("get_short_epg"),
                            {{QStringLiteral("stream_id"), streamId}, {QStringLiteral("limit"), QStringLiteral("4")}})
        .then(this, [](const QJsonValue &answer) { return parseShortEpg(answer); });
}

QList<CatalogItemPtr> XtreamClient::parseEpisodes(const Profile &profile, const CatalogItem &series,
                                                  const QJsonObject &seriesInfo)
{
    const QJsonValue seasonsValue = seriesInfo.value(QLatin1StringView("episodes"));
    if (!seasonsValue.isObject())
        return {};
    const QJsonObject seasons = seasonsValue.toObject();
    QStringList keys = seasons.keys();
    // Keys come out of the JSON object in text order, where "10" stands before "2"; comparing
    // numbers gives 1, 2, 10. Keys that are not numbers count as 0 and, the sort being stable,
    // keep their order among themselves.
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return decimalKey(a).value_or(0) < decimalKey(b).value_or(0);
    });
    // Episodes are played from the series address, so the prefix is made for that type although
    // the items themselves are of type episode.
    const QString prefix =
        playbackPrefix(normalizeServerUrl(profile.server), CatalogType::series, profile.username, profile.password);
    QList<CatalogItemFields> episodes;
    for (const QString &key : keys) {
        const QJsonValue season = seasons.value(key);
        if (!season.isArray())
            continue;
        for (const QJsonValue &entry : season.toArray()) {
            if (!entry.isObject())
                continue;
            // Entries without an id yield nothing and are skipped, so one bad entry does not cost
            // the rest of the season.
            if (std::optional<CatalogItemFields> episode = episodeFields(entry.toObject(), key, prefix, series))
                episodes.append(std::move(*episode));
        }
    }
    return makeItems(episodes);
}

}  // namespace tovik
