/*
 * Downloads XMLTV guides, parses them while they arrive, and keeps one per account plus one for
 * the chosen country. The ensure calls finish at once when there is nothing to load, hand out the
 * running load when one is pending, and otherwise start a fetch whose continuation stores the
 * guide and clears the pending entry. programmesFor only reads what is stored, so a new guide
 * shows up there once its load has finished. The continuations that change the stored guides have
 * the service as their context and so run on its thread, without a lock.
 */
#include "data/guide_service.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "data/http_fetcher.h"
#include "data/outside_services.h"
#include "data/text_folding.h"
#include "data/worker_feed.h"
#include "data/xmltv_parser.h"
#include "data/xtream_urls.h"

#include <QPromise>
#include <memory>
#include <optional>
#include <string_view>

namespace tovik {

namespace {

using namespace std::chrono_literals;

constexpr qint64 kGuideLifetimeMs = 3 * 60 * 60 * 1000;
constexpr qint64 kMaxFileBytes = 40 * 1024 * 1024;
// Tested before each file, not during one: files of 12 and 9 MiB make 21 MiB, so a third is not
// asked for, while after 12 and 7 MiB it is, and may itself be as large as kMaxFileBytes.
constexpr qint64 kMaxCountryBytes = 20 * 1024 * 1024;
constexpr int kCountryFiles = 3;

// A guide read on a worker as its answer arrives; `now` becomes its fetchedAt.
class StreamedGuide {
public:
    explicit StreamedGuide(QDateTime now) : m_now(std::move(now)) {}
    void feed(std::string_view bytes) { m_reader.feed(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }
    ParsedGuide finish() { return m_reader.finish(m_now); }

private:
    XmltvReader m_reader;
    QDateTime m_now;
};

// A guide file of a 200 answer within the cap, and how many bytes it had.
struct FetchedGuide {
    ParsedGuide guide;
    qint64 bytes = 0;
};

// GETs a guide file and parses it while it arrives, so no whole copy of it is
// held. Nothing for a status other than 200 or a body past the cap; a
// transport failure fails the future.
QFuture<std::optional<FetchedGuide>> fetchGuide(HttpFetcher &fetcher, const QUrl &url,
                                                std::chrono::milliseconds deadline, const QDateTime &now)
{
    // The feed and the byte count are shared because the request's callbacks and the continuation
    // outlive this call.
    auto feed = std::make_shared<WorkerFeed<StreamedGuide>>([now] { return std::make_unique<StreamedGuide>(now); });
    feed->restart();
    auto bytes = std::make_shared<qint64>(0);
    const HttpRequest request{.url = url,
                              .deadline = deadline,
                              .maxBodyBytes = kMaxFileBytes,
                              .bodyChunk =
                                  [feed, bytes](const QByteArray &piece) {
                                      *bytes += piece.size();
                                      feed->take(piece);
                                  },
                              .holdBody = [feed] { return feed->backlogged(); }};
    return fetcher.get(request)
        .then(&fetcher,
              [feed, bytes, context = &fetcher](const HttpAnswer &answer) {
                  // The fetcher streams the body of each 2xx answer, so a 206 has already been fed
                  // to the parser by now; its guide is simply not asked for.
                  if (answer.status != 200 || answer.tooLarge)
                      return QtFuture::makeReadyFuture(std::optional<FetchedGuide>());
                  // Parsing may still be going on when the answer is complete, so this gives a
                  // second future, which unwrap() folds into the returned one.
                  return feed->result(context, [bytes](ParsedGuide guide) {
                      return std::optional<FetchedGuide>(FetchedGuide{std::move(guide), *bytes});
                  });
              })
        .unwrap();
}

QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

// Each key not yet present takes the file's list.
void addMissing(QHash<QString, ProgrammeList> &merged, const QHash<QString, ProgrammeList> &file)
{
    for (auto it = file.cbegin(); it != file.cend(); ++it) {
        // Lists are taken whole, not joined: if the first file has two programmes for a key and
        // the next has nine, the two stay.
        if (!merged.contains(it.key()))
            merged.insert(it.key(), it.value());
    }
}

// The two maps are filled independently, so a channel may get its list by id from one file and by
// name from a later one.
void mergeInto(ParsedGuide &merged, const ParsedGuide &file)
{
    addMissing(merged.byChannelId, file.byChannelId);
    addMissing(merged.byName, file.byName);
}

// The country files one after the other, each on a fresh client, until the
// total size reaches its cap. A file that fails or is too large adds nothing.
class CountryFetch : public QObject {
public:
    CountryFetch(QList<QUrl> urls, const Clock &clock, QObject *parent)
        : QObject(parent), m_urls(std::move(urls)), m_clock(clock), m_merged(emptyGuide(clock.now()))
    {
        m_promise.start();
    }

    // To be called once, on an object made with new: the fetch deletes itself after finishing the
    // promise, and the future keeps the result.
    QFuture<ParsedGuide> start()
    {
        next();
        return m_promise.future();
    }

private:
    void next()
    {
        if (m_index >= m_urls.size() || m_total >= kMaxCountryBytes) {
            // The lifetime counts from the end of the last file, not from the moment the fetch was
            // constructed.
            m_merged.fetchedAt = m_clock.now();
            m_promise.addResult(std::move(m_merged));
            m_promise.finish();
            deleteLater();
            return;
        }
        auto *fetcher = new HttpFetcher(this);
        // The continuation takes the future rather than its value, so it also runs after a
        // failure. With a plain value, one failed file would skip next() and the promise would
        // stay unfinished.
        fetchGuide(*fetcher, m_urls[m_index++], 60s, m_clock.now())
            .then(this, [this, fetcher](QFuture<std::optional<FetchedGuide>> file) {
                fetcher->deleteLater();
                // result() rethrows a transport failure, which is swallowed here so that the
                // remaining files are still tried.
                try {
                    if (const std::optional<FetchedGuide> fetched = file.result()) {
                        m_total += fetched->bytes;
                        mergeInto(m_merged, fetched->guide);
                    }
                } catch (...) {
                }
                next();
            });
    }

    QList<QUrl> m_urls;
    const Clock &m_clock;
    ParsedGuide m_merged;
    QPromise<ParsedGuide> m_promise;
    qsizetype m_index = 0;
    qint64 m_total = 0;
};

}  // namespace

GuideService &GuideService::instance()
{
    // Made by the first call and never deleted, so no destructor of it runs at exit.
    static GuideService *service = new GuideService(Clock::system());
    return *service;
}

GuideService::GuideService(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

// The password is not part of the key, so changing it alone keeps the stored guide.
QString GuideService::accountGuideKey(const Profile &profile)
{
    return normalizeServerUrl(profile.server) + u'|' + profile.username;
}

QList<QUrl> GuideService::countryGuideUrls(const GuideCountry &country)
{
    QList<QUrl> urls;
    const QString base = outside::guideFilesBaseUrl() + QLatin1String("/files/");
    // Five files give the first three, two files give both. The order matters, since addMissing
    // lets the earlier file win a channel.
    for (const QString &file : country.files.mid(0, kCountryFiles))
        urls.append(QUrl(base + file));
    return urls;
}

// A negative age, left by a clock set back after the fetch, counts as stale; otherwise the guide
// would stay fresh until the clock caught up. Fetched at 12:00, a guide is fresh at 14:59 and
// stale at 15:00.
bool GuideService::isFresh(const ParsedGuide &guide) const
{
    const qint64 age = guide.fetchedAt.msecsTo(m_clock.now());
    return age >= 0 && age < kGuideLifetimeMs;
}

QFuture<void> GuideService::ensureAccountGuide(const Profile &profile)
{
    if (profile.kind != ProfileKind::xtream)
        return done();
    const QString key = accountGuideKey(profile);
    const auto stored = m_accountGuides.constFind(key);
    if (stored != m_accountGuides.constEnd() && isFresh(*stored))
        return done();
    // Callers that come while a load runs share its download and its future.
    if (const auto pending = m_pendingAccounts.constFind(key); pending != m_pendingAccounts.constEnd())
        return *pending;
    QFuture<void> load = fetchAccountGuide(profile).then(this, [this, key](QFuture<ParsedGuide> loaded) {
        ParsedGuide guide;
        try {
            guide = loaded.result();
        } catch (...) {
            // A failed load leaves an empty guide.
            guide = emptyGuide(m_clock.now());
        }
        // Stamped for a failed load too, so its empty guide counts as fresh and the server is not
        // asked again for three hours, unless reset() drops it.
        guide.fetchedAt = m_clock.now();
        m_accountGuides.insert(key, std::move(guide));
        m_pendingAccounts.remove(key);
    });
    // The fetcher answers from the event loop, so the removal above runs after this insert. The
    // other way round, a finished load would stay pending.
    m_pendingAccounts.insert(key, load);
    return load;
}

QFuture<ParsedGuide> GuideService::fetchAccountGuide(const Profile &profile)
{
    const QUrl url = urlWithFormQuery(
        normalizeServerUrl(profile.server) + QLatin1String("/xmltv.php"),
        {{QStringLiteral("username"), profile.username}, {QStringLiteral("password"), profile.password}});
    auto *fetcher = new HttpFetcher(this);
    // The 90 seconds bound the wait for the answer and each silence within it, not the whole
    // download.
    return fetchGuide(*fetcher, url, 90s, m_clock.now())
        .then(this, [this, fetcher](QFuture<std::optional<FetchedGuide>> done) {
            // The client goes once the exchange is over, whatever its outcome.
            fetcher->deleteLater();
            // Rethrows a transport failure to ensureAccountGuide; a wrong status or an oversized
            // body gives the empty guide here.
            std::optional<FetchedGuide> fetched = done.result();
            return fetched ? std::move(fetched->guide) : emptyGuide(m_clock.now());
        });
}

QFuture<void> GuideService::ensureCountryGuide()
{
    const SettingsService &settings = SettingsService::instance();
    if (!settings.boolValue(setting::outsideGuide) || settings.isDataSaverOn())
        return done();
    const std::optional<GuideCountry> country = chosenGuideCountry();
    if (!country)
        return done();
    if (m_countryGuide && m_countryId == country->id && isFresh(*m_countryGuide))
        return done();
    if (m_pendingCountry) {
        // After a reset the numbers differ. The old load clears m_pendingCountry as its last step,
        // so the repeated call finds none pending and starts its own.
        if (m_pendingCountry->generation == m_generation)
            return m_pendingCountry->done;
        // A load from before a reset: one load at a time, so ask again after it.
        return m_pendingCountry->done.then(this, [this] { return ensureCountryGuide(); }).unwrap();
    }
    const int generation = m_generation;
    const QString id = country->id;
    // The final step follows the failure handler, so the pending entry is cleared whether the
    // guide was stored, dropped or replaced by an empty one.
    QFuture<void> load = fetchCountryGuide(*country)
                             .then(this,
                                   [this, generation, id](ParsedGuide guide) {
                                       if (generation != m_generation)
                                           return;
                                       m_countryGuide = std::move(guide);
                                       m_countryId = id;
                                   })
                             .onFailed(this,
                                       [this, generation] {
                                           if (generation == m_generation)
                                               m_countryGuide = emptyGuide(m_clock.now());
                                       })
                             .then(this, [this] { m_pendingCountry.reset(); });
    m_pendingCountry = CountryLoad{load, generation};
    return load;
}

QFuture<ParsedGuide> GuideService::fetchCountryGuide(const GuideCountry &country)
{
    return (new CountryFetch(countryGuideUrls(country), m_clock, this))->start();
}

// Tries the account guide by channel id, then by name, then the country guide by name only. Age is
// not checked: an outdated guide serves until a new one replaces it.
ProgrammeList GuideService::programmesFor(const Profile &profile, const CatalogItem &item) const
{
    const QString nameKey = guideNameKey(item.name());
    const auto byName = [&nameKey](const ParsedGuide &guide) {
        return isUsableMatchKey(nameKey) ? guide.byName.value(nameKey) : ProgrammeList();
    };
    // An account guide without this channel (or an empty one after a failed
    // load) leaves the channel to the country guide.
    const auto account = m_accountGuides.constFind(accountGuideKey(profile));
    if (account != m_accountGuides.constEnd()) {
        // value() gives an empty list for a missing key, so an unknown channel and one without
        // programmes both fall through to the next source.
        if (ProgrammeList byId = account->byChannelId.value(item.epgChannelId()); !byId.isEmpty())
            return byId;
        if (ProgrammeList named = byName(*account); !named.isEmpty())
            return named;
    }
    return m_countryGuide ? byName(*m_countryGuide) : ProgrammeList();
}

void GuideService::reset()
{
    m_accountGuides.clear();
    m_countryGuide.reset();
    m_countryId.clear();
    // A country load begun at 4 finds 5 when it ends and stores nothing. Its pending entry stays
    // until then, which keeps a second load from running beside it.
    ++m_generation;
}

}  // namespace tovik
