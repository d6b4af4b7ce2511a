#include "data/guide_service.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "data/http_fetcher.h"
#include "data/outside_services.h"
#include "data/text_folding.h"
#include "data/xmltv_parser.h"
#include "data/xtream_urls.h"

#include <QtConcurrent>
#include <memory>

namespace tovik {

namespace {

using namespace std::chrono_literals;

constexpr qint64 kLifetimeMs = 3 * 60 * 60 * 1000;
constexpr qint64 kMaxFileBytes = 40 * 1024 * 1024;
constexpr qint64 kMaxCountryBytes = 20 * 1024 * 1024;
constexpr int kCountryFiles = 3;

// Decoding and parsing both run on a worker: bytes in, a guide out.
QFuture<ParsedGuide> parseOnWorker(QByteArray body, QDateTime now)
{
    return QtConcurrent::run([body = std::move(body), now] { return parseXmltv(body, now); });
}

QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

// Each key not yet present takes the file's list.
void addMissing(QHash<QString, ProgrammeList> &merged, const QHash<QString, ProgrammeList> &file)
{
    for (auto it = file.cbegin(); it != file.cend(); ++it) {
        if (!merged.contains(it.key()))
            merged.insert(it.key(), it.value());
    }
}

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

    QFuture<ParsedGuide> start()
    {
        next();
        return m_promise.future();
    }

private:
    void next()
    {
        if (m_index >= m_urls.size() || m_total >= kMaxCountryBytes) {
            m_merged.fetchedAt = m_clock.now();
            m_promise.addResult(std::move(m_merged));
            m_promise.finish();
            deleteLater();
            return;
        }
        auto *fetcher = new HttpFetcher(this);
        fetcher->get({.url = m_urls[m_index++], .deadline = 60s, .maxBodyBytes = kMaxFileBytes})
            .then(this,
                  [this](const HttpAnswer &answer) {
                      if (answer.status != 200 || answer.tooLarge)
                          return QtFuture::makeReadyFuture(std::optional<ParsedGuide>());
                      m_total += answer.body.size();
                      return parseOnWorker(answer.body, m_clock.now()).then([](ParsedGuide guide) {
                          return std::optional<ParsedGuide>(std::move(guide));
                      });
                  })
            .unwrap()
            .then(this, [this, fetcher](QFuture<std::optional<ParsedGuide>> file) {
                fetcher->deleteLater();
                try {
                    if (const std::optional<ParsedGuide> guide = file.result())
                        mergeInto(m_merged, *guide);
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
    static GuideService *service = new GuideService(Clock::system());
    return *service;
}

GuideService::GuideService(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

QString GuideService::accountGuideKey(const Profile &profile)
{
    return normalizeServerUrl(profile.server) + u'|' + profile.username;
}

QList<QUrl> GuideService::countryGuideUrls(const GuideCountry &country)
{
    QList<QUrl> urls;
    const QString base = outside::guideFilesBaseUrl() + QLatin1String("/files/");
    for (const QString &file : country.files.mid(0, kCountryFiles))
        urls.append(QUrl(base + file));
    return urls;
}

bool GuideService::isFresh(const ParsedGuide &guide) const
{
    const qint64 age = guide.fetchedAt.msecsTo(m_clock.now());
    return age >= 0 && age < kLifetimeMs;
}

QFuture<void> GuideService::ensureAccountGuide(const Profile &profile)
{
    if (profile.kind != ProfileKind::xtream)
        return done();
    const QString key = accountGuideKey(profile);
    const auto stored = m_accountGuides.constFind(key);
    if (stored != m_accountGuides.constEnd() && isFresh(*stored))
        return done();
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
        guide.fetchedAt = m_clock.now();
        m_accountGuides.insert(key, std::move(guide));
        m_pendingAccounts.remove(key);
    });
    m_pendingAccounts.insert(key, load);
    return load;
}

QFuture<ParsedGuide> GuideService::fetchAccountGuide(const Profile &profile)
{
    const QUrl url = urlWithFormQuery(normalizeServerUrl(profile.server) + QLatin1String("/xmltv.php"),
                                      {{QStringLiteral("username"), profile.username},
                                       {QStringLiteral("password"), profile.password}});
    auto *fetcher = new HttpFetcher(this);
    return fetcher->get({.url = url, .deadline = 90s, .maxBodyBytes = kMaxFileBytes})
        .then(this,
              [this, fetcher](QFuture<HttpAnswer> done) {
                  // The client goes once the exchange is over, whatever its outcome.
                  fetcher->deleteLater();
                  const HttpAnswer answer = done.result();
                  if (answer.status != 200 || answer.tooLarge)
                      return QtFuture::makeReadyFuture(emptyGuide(m_clock.now()));
                  return parseOnWorker(answer.body, m_clock.now());
              })
        .unwrap();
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
        if (m_pendingCountry->generation == m_generation)
            return m_pendingCountry->done;
        // A load from before a reset: one load at a time, so ask again after it.
        return m_pendingCountry->done.then(this, [this] { return ensureCountryGuide(); }).unwrap();
    }
    const int generation = m_generation;
    const QString id = country->id;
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

ProgrammeList GuideService::programmesFor(const Profile &profile, const CatalogItem &item) const
{
    const QString nameKey = guideNameKey(item.name);
    const auto byName = [&nameKey](const ParsedGuide &guide) {
        return isUsableMatchKey(nameKey) ? guide.byName.value(nameKey) : ProgrammeList();
    };
    // An account guide without this channel (or an empty one after a failed
    // load) leaves the channel to the country guide.
    const auto account = m_accountGuides.constFind(accountGuideKey(profile));
    if (account != m_accountGuides.constEnd()) {
        if (ProgrammeList byId = account->byChannelId.value(item.epgChannelId); !byId.isEmpty())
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
    ++m_generation;
}

}  // namespace tovik
