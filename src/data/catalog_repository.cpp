/*
 * Loads the catalogue sections of one account, keeps them indexed in memory and answers lists,
 * searches and channel matches from them. A request joins or starts a load, which reads the cache
 * file, then if need be the provider or the playlist, has the result indexed on a worker and ends
 * in completeLoad or failLoad. m_inFlight names the current load of a mode; a load that is no
 * longer there still answers its callers but does not store its section through completeLoad.
 * Storing a section drops the lists derived from the earlier one, which are built again when next
 * asked for. Asynchronous steps come back through whenLive, so they stop once the repository is
 * disposed.
 */
#include "data/catalog_repository.h"

#include "core/background_work.h"
#include "core/clock.h"
#include "core/settings_service.h"
#include "data/catalog_keys.h"
#include "data/m3u_parser.h"
#include "data/parental_filter.h"
#include "data/playlist_source.h"
#include "data/release_dates.h"
#include "data/subscription_expiry.h"
#include "data/text_folding.h"
#include "data/title_dedupe.h"
#include "data/todays_sport.h"
#include "data/user_data_store.h"
#include "data/xtream_client.h"

#include <algorithm>
#include <limits>

namespace tovik {

namespace {

// Every kind other than xtream counts as a playlist, so a new kind of profile would take the
// playlist path until it is told apart here.
bool isPlaylist(const Profile &profile)
{
    return profile.kind != ProfileKind::xtream;
}

// Counts equal UTF-16 units from the start and stops at the first difference or at the end of the
// shorter text: "sportone" and "sporttwo" give 5, and an empty text gives 0.
qsizetype commonPrefixLength(const QString &a, const QString &b)
{
    const qsizetype length = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < length && a[i] == b[i])
        ++i;
    return i;
}

}  // namespace

// Members are initialised in the order the header declares them. The expiry and release date
// helpers are given m_profile and *m_xtream, so those two have to stay declared ahead of them.
CatalogRepository::CatalogRepository(Profile profile, const RepositoryServices &services, QObject *parent)
    : QObject(parent), m_profile(std::move(profile)),
      m_settings(services.settings ? *services.settings : SettingsService::instance()),
      m_filter(services.filter ? *services.filter : ParentalFilter::instance()),
      m_clock(services.clock ? *services.clock : Clock::system()),
      m_buildIndex(services.buildIndex ? services.buildIndex : &IndexedSection::buildInBackground),
      m_xtream(new XtreamClient(m_settings, this)), m_cache(m_settings, m_clock),
      m_sport(new TodaysSport(m_clock, this)), m_expiry(new SubscriptionExpiry(m_profile, *m_xtream, this)),
      m_releaseDates(new ReleaseDates(m_profile, *m_xtream, services.releaseDatePause, this)), m_filteredViews(m_filter)
{
    // The starting point for followFormat, which compares against it to tell a format change from
    // a change of another setting.
    m_formatKey = m_settings.cacheFormatKey();
    connect(&m_settings, &SettingsService::changed, this, &CatalogRepository::followFormat);
}

CatalogRepository::~CatalogRepository()
{
    // Runs while the helper objects still exist: they are children of this QObject and are deleted
    // only later, in its base destructor. After an explicit disposeRepository this call does
    // nothing.
    disposeRepository();
}

template <typename T, typename Next> void CatalogRepository::whenLive(QFuture<T> future, Next next)
{
    // Taking the finished future rather than its value makes the continuation run after a failure
    // too; next meets the error when it calls result(). The future returned by then() is dropped,
    // so an exception that escapes next reaches nobody: callbacks have to catch and pass on their
    // own failures.
    future.then(this, [this, next = std::move(next)](QFuture<T> done) mutable {
        if (!m_disposed)
            next(std::move(done));
    });
}

// ---- Loading

QFuture<CatalogSection> CatalogRepository::loadSection(CatalogMode mode, bool force)
{
    // After disposal m_loads has already been emptied and cancelled, so a load started now would
    // have nobody to end it.
    if (m_disposed)
        return cancelledFuture<CatalogSection>();
    if (const IndexedSectionPtr loaded = m_sections.value(mode); loaded && !force)
        return readyFuture(loaded->section());
    return loadFor(mode, force)->answers.add();
}

QFuture<CatalogSection> CatalogRepository::loadShowcase(CatalogMode mode, bool force)
{
    if (m_disposed)
        return cancelledFuture<CatalogSection>();
    if (const IndexedSectionPtr loaded = m_sections.value(mode); loaded && !force)
        return readyFuture(loaded->section());
    const LoadPtr load = loadFor(mode, force);
    // A caller that comes after the showcase was found is answered at once; one that comes before
    // waits in showcaseAnswers, which completeLoad and failLoad also settle, so it is answered
    // even when no showcase turns up.
    return load->showcase ? readyFuture(load->showcase->section) : load->showcaseAnswers.add();
}

bool CatalogRepository::isIndexing(CatalogMode mode) const
{
    const LoadPtr load = m_inFlight.value(mode);
    // A forced reload over a section already in memory does not count, because the earlier section
    // goes on serving lists and searches until the new one is stored.
    return load && load->showcase && !m_sections.contains(mode);
}

CatalogRepository::LoadPtr CatalogRepository::loadFor(CatalogMode mode, bool force)
{
    // An unforced request also joins a running forced load. A forced request never joins, not even
    // another forced one.
    if (const LoadPtr running = m_inFlight.value(mode); running && !force)
        return running;
    auto load = std::make_shared<Load>();
    load->mode = mode;
    load->force = force;
    // Compared in playlistSections with the round of the last finished download, to decide whether
    // that download is recent enough for this load.
    load->playlistRound = m_playlistRoundsEnded;
    // Registered before the cache read is started, so a second request made in the meantime finds
    // this load instead of starting its own.
    m_inFlight.insert(mode, load);  // a forced load replaces an earlier one
    m_loads.append(load);
    // A forced load reads the cache as well: the copy is not served as fresh, but fallBack needs
    // it if the provider fails.
    whenLive(m_cache.readSection(m_profile, mode), [this, load](QFuture<std::optional<CachedSection>> read) {
        std::optional<CachedSection> cached;
        try {
            cached = read.result();
        } catch (...) {
            // A cache that cannot be read counts as empty.
        }
        onCacheRead(load, std::move(cached));
    });
    return load;
}

QFuture<CatalogSection> CatalogRepository::refreshSection(CatalogMode mode)
{
    QFuture<CatalogSection> answer = loadSection(mode, true);
    // A forced load is in flight from the moment it is asked for.
    const LoadPtr load = m_inFlight.value(mode);
    // Empty after disposal, when loadSection has returned a cancelled future and registered no
    // load.
    if (!load)
        return answer;
    // The load is captured here because it may have left m_inFlight by the time it answers.
    // fallBack sets servedStale before the cached copy is indexed, so it is already in place when
    // this runs. A load that fails outright skips this step and passes its own error on.
    return answer.then(this, [load](const CatalogSection &section) {
        if (load->servedStale)
            std::rethrow_exception(load->servedStale);
        return section;
    });
}

void CatalogRepository::onCacheRead(const LoadPtr &load, std::optional<CachedSection> cached)
{
    // Kept whatever its age, since fallBack may still serve it after a failed fetch.
    load->cached = std::move(cached);
    if (!load->force && load->cached && load->cached->isFresh(m_clock.now()))
        indexAndComplete(load, load->cached->section);
    else if (isPlaylist(m_profile))
        fetchFromPlaylist(load);
    else
        fetchFromProvider(load);
}

void CatalogRepository::fetchFromProvider(const LoadPtr &load)
{
    whenLive(m_xtream->fetchKind(m_profile, load->mode), [this, load](QFuture<CatalogSection> fetched) {
        CatalogSection section;
        try {
            section = fetched.result();
        } catch (...) {
            fallBack(load, std::current_exception());
            return;
        }
        // Has to come before the section is moved into the index builder on the next step;
        // afterwards there would be no items left to search for the showcase.
        findShowcase(load, section);
        whenLive(m_buildIndex(std::move(section), load->mode), [this, load](QFuture<IndexedSectionPtr> built) {
            try {
                onFetched(load, built.result());
            } catch (...) {
                // A failure to build the indexes is treated like a failed fetch, so the cached
                // copy gets its chance here as well.
                fallBack(load, std::current_exception());
            }
        });
    });
}

void CatalogRepository::onFetched(const LoadPtr &load, const IndexedSectionPtr &section)
{
    // A load replaced meanwhile by a forced one keeps its hands off the
    // cache file and memory; its callers still get what it fetched.
    if (!isCurrent(load)) {
        completeLoad(load, section);
        return;
    }
    // Callers are answered only after the cache file has been dealt with. A forced load may take
    // over during the write, which is why completeLoad checks again whether this load is current.
    saveInTurn({section}, [this, load, section] { completeLoad(load, section); });
}

void CatalogRepository::fetchFromPlaylist(const LoadPtr &load)
{
    whenLive(playlistSections(load), [this, load](QFuture<IndexedPlaylist> fetched) {
        try {
            // A playlist without entries for this mode has no key for it, and value() then gives a
            // null pointer. It becomes an empty section, so the load succeeds with no items
            // instead of failing.
            IndexedSectionPtr section = fetched.result().value(load->mode);
            if (!section)
                section = std::make_shared<const IndexedSection>(emptySection(), load->mode);
            // For a mode the playlist does contain, onPlaylistIndexed has normally stored this
            // same object already, and storeSection then returns without a second signal.
            completeLoad(load, section);
        } catch (...) {
            fallBack(load, std::current_exception());
        }
    });
}

QFuture<CatalogRepository::IndexedPlaylist> CatalogRepository::playlistSections(const LoadPtr &load)
{
    // A download is running: this load waits for its result, whatever mode it is for.
    if (m_playlistFetch)
        return m_playlistFetch->add();
    // Example: two loads begin at round 0 and the first one's download ends as round 1. The
    // second, slower to read its cache, finds 0 < 1 and takes that outcome, failure included. A
    // load begun afterwards carries round 1, and as 1 < 1 is false it downloads again.
    if (m_lastPlaylist && load->playlistRound < m_lastPlaylist->round) {
        if (m_lastPlaylist->failure)
            return QtFuture::makeExceptionalFuture<IndexedPlaylist>(m_lastPlaylist->failure);
        return readyFuture(m_lastPlaylist->sections);
    }
    auto fetch = std::make_shared<PendingAnswers<IndexedPlaylist>>();
    // Set before reading starts, so loads that get here while the playlist is being read share
    // this fetch.
    m_playlistFetch = fetch;
    QFuture<IndexedPlaylist> answer = fetch->add();
    const auto failed = [this, fetch](const std::exception_ptr &failure) { endPlaylistFetch(fetch, {}, failure); };
    QFuture<PlaylistSections> parsed = m_profile.kind == ProfileKind::m3uUrl ? readPlaylistAddress(m_profile.m3uUrl)
                                                                             : readPlaylistFile(m_profile.m3uPath);
    // The continuation takes a plain value, so a failed read skips the indexing and its error
    // travels through unwrap() to the handler below. Indexing itself is handed to a worker, and
    // unwrap() turns the nested future into one that ends with it.
    QFuture<IndexedPlaylist> indexed =
        parsed
            .then(this,
                  [](const PlaylistSections &sections) {
                      return runInBackground([sections] {
                          IndexedPlaylist built;
                          for (auto it = sections.cbegin(); it != sections.cend(); ++it)
                              built.insert(it.key(), std::make_shared<const IndexedSection>(it.value(), it.key()));
                          return built;
                      });
                  })
            .unwrap();
    whenLive(indexed, [this, fetch, failed](QFuture<IndexedPlaylist> built) {
        try {
            onPlaylistIndexed(fetch, built.result());
        } catch (...) {
            failed(std::current_exception());
        }
    });
    return answer;
}

void CatalogRepository::onPlaylistIndexed(const std::shared_ptr<PendingAnswers<IndexedPlaylist>> &fetch,
                                          const IndexedPlaylist &sections)
{
    // All modes found in the playlist are put in memory, also those nobody has asked for yet, so a
    // later request for one needs no download.
    for (const IndexedSectionPtr &section : sections)
        storeSection(section);
    saveInTurn(sections.values(), [this, fetch, sections] { endPlaylistFetch(fetch, sections, nullptr); });
}

void CatalogRepository::endPlaylistFetch(const std::shared_ptr<PendingAnswers<IndexedPlaylist>> &fetch,
                                         const IndexedPlaylist &sections, const std::exception_ptr &failure)
{
    if (m_playlistFetch == fetch) {
        // Cleared before the waiting loads are answered, so that a request made from then on does
        // not join a fetch that has ended.
        m_playlistFetch.reset();
        // Failures are recorded too. Without that, each load that had been waiting on its cache
        // read would repeat a download that has just failed.
        m_lastPlaylist = PlaylistOutcome{++m_playlistRoundsEnded, sections, failure};
    }
    if (failure)
        fetch->fail(failure);
    else
        fetch->resolve(sections);
}

// Each file is written before the next one starts; `done` runs after the last.
void CatalogRepository::saveInTurn(QList<IndexedSectionPtr> sections, std::function<void()> done)
{
    if (sections.isEmpty()) {
        done();
        return;
    }
    const IndexedSectionPtr first = sections.takeFirst();
    // The result of the write is not looked at: a file that could not be saved neither stops the
    // remaining ones nor fails the load. Disposal ends the chain, and done is then not called.
    whenLive(m_cache.saveSection(m_profile, first->mode(), first->section()),
             [this, rest = std::move(sections), done = std::move(done)](QFuture<void>) mutable {
                 saveInTurn(std::move(rest), std::move(done));
             });
}

void CatalogRepository::findShowcase(const LoadPtr &load, const CatalogSection &section)
{
    // Live sections have no early showcase; their showcase requests are answered when the load
    // ends.
    if (load->mode == CatalogMode::live)
        return;
    // Read here, on the repository's own thread, so the worker gets a plain number and does not
    // touch the settings.
    const qsizetype limit = m_settings.intValue(setting::showcaseLimit);
    whenLive(runInBackground([items = section.items, limit] { return newestTitles(items, limit); }),
             [this, load, section](QFuture<std::optional<QList<int>>> found) {
                 std::optional<QList<int>> positions;
                 try {
                     positions = found.result();
                 } catch (...) {
                     return;  // the indexes answer
                 }
                 // Not when the load ended first, was replaced, showed a showcase already (of
                 // the answer, before it fell back to the cached copy), or needs the whole title groups.
                 if (!positions || !isCurrent(load) || load->showcase)
                     return;
                 QList<CatalogItemPtr> items;
                 items.reserve(positions->size());
                 // The positions index the items of this very section, which is why it was
                 // captured along with the load.
                 for (const int position : std::as_const(*positions))
                     items.append(section.items[position]);
                 load->showcase = Load::Showcase{section, std::move(items)};
                 // Those waiting get the whole section, not just the row; recentlyAdded takes the
                 // row from load->showcase until the section is stored.
                 load->showcaseAnswers.resolve(section);
             });
}

void CatalogRepository::indexAndComplete(const LoadPtr &load, const CatalogSection &section)
{
    findShowcase(load, section);
    whenLive(m_buildIndex(section, load->mode), [this, load](QFuture<IndexedSectionPtr> built) {
        try {
            completeLoad(load, built.result());
        } catch (...) {
            // Fails outright instead of calling fallBack: this may already be the cached copy, and
            // falling back to it again could go round without end.
            failLoad(load, std::current_exception());
        }
    });
}

void CatalogRepository::fallBack(const LoadPtr &load, const std::exception_ptr &failure)
{
    // A cached copy of any age is better than an error.
    if (load->cached) {
        // Recorded before indexing starts, so refreshSection can report the provider's error
        // although the load itself succeeds.
        load->servedStale = failure;
        indexAndComplete(load, load->cached->section);
    } else
        failLoad(load, failure);
}

void CatalogRepository::completeLoad(const LoadPtr &load, const IndexedSectionPtr &section)
{
    // The order matters. isCurrent has to be asked before endLoad removes the entry, and the
    // section is stored before the answers go out, so a caller reacting to its answer finds it in
    // memory.
    if (isCurrent(load))
        storeSection(section);
    endLoad(load);
    load->showcaseAnswers.resolve(section->section());
    load->answers.resolve(section->section());
}

void CatalogRepository::failLoad(const LoadPtr &load, const std::exception_ptr &failure)
{
    endLoad(load);
    load->showcaseAnswers.fail(failure);
    load->answers.fail(failure);
}

void CatalogRepository::endLoad(const LoadPtr &load)
{
    // A replaced load must not remove the entry of the load that took its place.
    if (isCurrent(load))
        m_inFlight.remove(load->mode);
    m_loads.removeOne(load);
}

void CatalogRepository::storeSection(const IndexedSectionPtr &section)
{
    const CatalogMode mode = section->mode();
    // The same object can arrive twice, from onPlaylistIndexed and then from completeLoad. Going
    // on would throw away derived lists that are still right and signal a change that did not
    // happen.
    if (m_sections.value(mode) == section)
        return;
    // A reload keeps the mode's place, so the order of search results across sections does not
    // shift after a refresh.
    if (!m_sections.contains(mode))
        m_sectionOrder.append(mode);
    m_sections.insert(mode, section);
    // Done before the signal, so listeners that read at once do not get lists of the previous
    // section.
    dropDerivedLists();
    emit sectionStored(mode);
}

void CatalogRepository::followFormat()
{
    const QString key = m_settings.cacheFormatKey();
    // The signal is not tied to one setting, so only a different format key counts as a change.
    if (m_disposed || key == m_formatKey)
        return;
    m_formatKey = key;
    // A playlist's addresses are its own, whatever the settings say.
    if (isPlaylist(m_profile))
        return;
    // Sections held or loading have the old addresses. The running loads still
    // answer those who asked, but store nothing, as when a forced load replaces
    // them; every section is loaded afresh, and the old cache files do not match.
    QList<CatalogMode> modes = m_sections.keys();
    // Modes still loading are added to those in memory; otherwise a first load in progress would
    // be detached below with nothing to replace it.
    for (const CatalogMode mode : m_inFlight.keys()) {
        if (!modes.contains(mode))
            modes.append(mode);
    }
    // Both maps have to be empty before loadSection is called, or it would answer from memory or
    // join a load that uses the old format. The detached loads stay in m_loads, so disposal can
    // still cancel them.
    m_inFlight.clear();
    m_sections.clear();
    m_sectionOrder.clear();
    dropDerivedLists();
    for (const CatalogMode mode : modes)
        loadSection(mode);
    emit sectionsDropped();
}

void CatalogRepository::dropDerivedLists()
{
    m_showcase.clear();
    m_filteredViews.clear();
    m_lastSearch.reset();
}

// ---- Filtered views

QSet<QString> CatalogRepository::blockedWhileActive() const
{
    // With the filter off the set is empty and nothing is left out, even if categories are ticked
    // as blocked.
    return m_filter.parentalFilterActive() ? m_filter.blockedCategorySet() : QSet<QString>();
}

std::optional<CatalogSection> CatalogRepository::sectionFor(CatalogMode mode)
{
    const IndexedSectionPtr loaded = m_sections.value(mode);
    if (!loaded)
        return std::nullopt;
    return m_filteredViews.section(mode, *loaded);
}

std::optional<CatalogSection> CatalogRepository::loadedSection(CatalogMode mode) const
{
    const IndexedSectionPtr loaded = m_sections.value(mode);
    return loaded ? std::optional<CatalogSection>(loaded->section()) : std::nullopt;
}

QList<CatalogItemPtr> CatalogRepository::dedupedItems(CatalogMode mode)
{
    const IndexedSectionPtr loaded = m_sections.value(mode);
    if (!loaded)
        return {};
    return m_filteredViews.dedupedItems(mode, *loaded);
}

QList<CatalogItemPtr> CatalogRepository::recentlyAdded(CatalogMode mode)
{
    const IndexedSectionPtr loaded = m_sections.value(mode);
    if (!loaded) {
        const LoadPtr load = m_inFlight.value(mode);
        // While the first load is still indexing, the row comes from the load itself. The filter
        // is applied here too, so blocked items do not slip in early.
        return load && load->showcase ? m_filter.visibleItems(load->showcase->items) : QList<CatalogItemPtr>();
    }
    auto showcase = m_showcase.constFind(mode);
    if (showcase == m_showcase.cend())
        showcase = m_showcase.insert(mode, loaded->showcase(m_settings.intValue(setting::showcaseLimit)));
    // The kept row is unfiltered and the filter is applied at each call, so a change of blocked
    // categories needs no rebuild.
    return m_filter.visibleItems(*showcase);
}

QList<CatalogItemPtr> CatalogRepository::matchingItems(CatalogMode mode, const QString &folded) const
{
    QList<CatalogItemPtr> found;
    // The largest possible limit is passed, so the searchLimit setting does not cut this list
    // short.
    if (const IndexedSectionPtr loaded = m_sections.value(mode))
        loaded->appendMatches(folded.toUtf8(), blockedWhileActive(), std::numeric_limits<qsizetype>::max(), found);
    return found;
}

QList<CatalogItemPtr> CatalogRepository::oneCopyPerTitle(CatalogMode mode, const QList<CatalogItemPtr> &items) const
{
    const IndexedSectionPtr loaded = m_sections.value(mode);
    // Without a loaded section there are no kept keys, so the titles are compared directly; live
    // items are returned as they are.
    if (!loaded)
        return mode == CatalogMode::live ? items : dedupeByTitle(items);
    return loaded->oneCopyPerTitle(items);
}

std::optional<QList<int>> CatalogRepository::keptRanks(CatalogMode mode, const QList<CatalogItemPtr> &items,
                                                       IndexedSection::KeptOrder order) const
{
    const IndexedSectionPtr loaded = m_sections.value(mode);
    return loaded ? loaded->ranksOf(items, order) : std::nullopt;
}

QList<CatalogItemPtr> CatalogRepository::searchCatalog(const QString &query)
{
    // Trimmed and normalised first, so queries that differ only in outer spaces share one kept
    // result, and a query with nothing left returns an empty list.
    const QString form = normalizeForSearch(query.trimmed());
    if (form.isEmpty())
        return {};
    // Keyed by the filter revision, so a newly blocked category leaves a
    // repeated search at once.
    const qint64 filterKey = m_filter.filterRevisionKey();
    if (m_lastSearch && m_lastSearch->query == form && m_lastSearch->filterKey == filterKey)
        return m_lastSearch->result;

    // A negative setting is raised to 0.
    const qsizetype limit = std::max<qint64>(0, m_settings.intValue(setting::searchLimit));
    const QSet<QString> blocked = blockedWhileActive();
    const QByteArray utf8 = form.toUtf8();
    // The last result's buffer is filled again when no caller still holds it.
    QList<CatalogItemPtr> result = m_lastSearch ? std::move(m_lastSearch->result) : QList<CatalogItemPtr>();
    m_lastSearch.reset();
    result.clear();
    for (const CatalogMode mode : std::as_const(m_sectionOrder))
        m_sections.value(mode)->appendMatches(utf8, blocked, limit, result);
    m_lastSearch = LastSearch{form, filterKey, result};
    return result;
}

// ---- Live channels

void CatalogRepository::syncLiveCaches()
{
    const IndexedSectionPtr live = m_sections.value(CatalogMode::live);
    const qint64 filterKey = m_filter.filterRevisionKey();
    // Comparing pointers is enough, because m_indexedLive shares ownership of the section: its
    // address cannot be reused by a new one while it is held here.
    if (live == m_indexedLive && filterKey == m_liveFilterKey)
        return;
    m_indexedLive = live;
    m_liveFilterKey = filterKey;
    m_liveIndex.reset();
    m_channelKeys.reset();
}

// Built on first use and kept until the live section or the filter revision changes. The reference
// points into m_liveIndex, so a later call that finds such a change makes it stale.
const LiveChannelIndex &CatalogRepository::liveChannelIndex()
{
    syncLiveCaches();
    if (!m_liveIndex) {
        if (m_indexedLive) {
            const Utf8TextSet blocked =
                m_filter.parentalFilterActive() ? m_filter.blockedCategoryUtf8Set() : Utf8TextSet();
            m_liveIndex.emplace(m_indexedLive->section().items,
                                [&blocked](QByteArrayView categoryId) { return blocked.contains(categoryId); });
        } else {
            m_liveIndex.emplace();
        }
    }
    return *m_liveIndex;
}

// Kept under the same conditions as the live index, but built separately, so asking for one does
// not pay for the other.
const QList<ChannelKey> &CatalogRepository::channelKeys()
{
    syncLiveCaches();
    if (!m_channelKeys) {
        m_channelKeys =
            m_indexedLive ? m_indexedLive->channelKeys(blockedWhileActive(), kMinChannelPrefix) : QList<ChannelKey>();
    }
    return *m_channelKeys;
}

CatalogItemPtr CatalogRepository::bestLiveChannelFor(const QString &name)
{
    const QString key = channelMatchKey(name);
    // A key this short cannot share the minimum prefix of 5 with anything, so the list need not be
    // built or walked.
    if (key.size() < kMinChannelPrefix)
        return nullptr;
    const ChannelKey *best = nullptr;
    qsizetype bestPrefix = 0;
    for (const ChannelKey &entry : channelKeys()) {
        const qsizetype prefix = commonPrefixLength(entry.key, key);
        if (prefix < kMinChannelPrefix)
            continue;
        // The longest shared prefix wins, then the shorter key. For "sportone", the keys
        // "sporttwo", "sportoneplus" and "sportonehd" share 5, 8 and 8 units; the last wins with
        // 10 units against 12. On a full tie the earlier entry stays.
        if (!best || prefix > bestPrefix || (prefix == bestPrefix && entry.key.size() < best->key.size())) {
            best = &entry;
            bestPrefix = prefix;
        }
    }
    return best ? best->item : nullptr;
}

QList<SportEvent> CatalogRepository::matchEventsToChannels(const QList<SportEvent> &events)
{
    return tovik::matchEventsToChannels(events, liveChannelIndex());
}

QFuture<QList<SportEvent>> CatalogRepository::sportsEventsToday()
{
    if (m_disposed)
        return cancelledFuture<QList<SportEvent>>();
    // Matched anew at each call: the channels may have been loaded meanwhile.
    return m_sport->events().then(this,
                                  [this](const QList<SportEvent> &events) { return matchEventsToChannels(events); });
}

// ---- Sort keys and release dates

std::optional<QByteArrayView> CatalogRepository::knownFoldedName(const CatalogItem &item) const
{
    // The item's mode is not needed: each section in memory is asked in turn, and the first that
    // knows the item answers.
    for (const IndexedSectionPtr &section : m_sections) {
        if (const std::optional<QByteArrayView> folded = section->foldedUtf8(item))
            return folded;
    }
    return std::nullopt;
}

QString CatalogRepository::foldedName(const CatalogItem &item) const
{
    const std::optional<QByteArrayView> known = knownFoldedName(item);
    return known ? QString::fromUtf8(*known) : normalizeForSearch(item.name());
}

QByteArray CatalogRepository::foldedNameUtf8(const CatalogItem &item) const
{
    const std::optional<QByteArrayView> known = knownFoldedName(item);
    // fromRawData does not copy, so for a known item the array points into the section's own
    // bytes; a caller that keeps it longer than the section needs a deep copy.
    return known ? QByteArray::fromRawData(known->data(), known->size()) : normalizeForSearch(item.name()).toUtf8();
}

int CatalogRepository::compareByName(const CatalogItem &a, const CatalogItem &b) const
{
    const int byFolded = compareUtf8AsUtf16(foldedNameUtf8(a), foldedNameUtf8(b));
    // Names that fold to the same text are ordered by their original spelling, so 0 is returned
    // only when both forms agree.
    return byFolded != 0 ? byFolded : QString::compare(a.name(), b.name());
}

QString CatalogRepository::releaseDateOf(const CatalogItem &item) const
{
    return m_releaseDates->of(item);
}

std::optional<qint64> CatalogRepository::releaseSortKey(const CatalogItem &item) const
{
    return releaseSortKeyOf(releaseDateOf(item), item.added());
}

bool CatalogRepository::hasItemsWithoutRelease(const QList<CatalogItemPtr> &items) const
{
    // Stops at the first item whose date is missing; an empty list gives false.
    return std::any_of(items.cbegin(), items.cend(),
                       [this](const CatalogItemPtr &item) { return m_releaseDates->isMissing(*item); });
}

QFuture<void> CatalogRepository::fetchMissingReleaseDates(const QList<CatalogItemPtr> &items)
{
    if (m_disposed)
        return cancelledFuture<void>();
    return m_releaseDates->fetchMissing(items);
}

// ---- Subscription

QFuture<std::optional<qint64>> CatalogRepository::subscriptionExpiry(const UserDataStore &store)
{
    if (m_disposed)
        return cancelledFuture<std::optional<qint64>>();
    return m_expiry->expiry(store);
}

// ---- Clearing and disposal

void CatalogRepository::clearMemory()
{
    // Running loads are left alone and will store their sections when they finish. No signal is
    // sent, so whoever calls this has to see to the views.
    m_sections.clear();
    // Otherwise a load begun before the last download ended could bring the dropped sections back
    // from here.
    m_lastPlaylist.reset();
    m_sectionOrder.clear();
    dropDerivedLists();
    m_releaseDates->forget();
    m_sport->forget();
    m_expiry->forget();
}

void CatalogRepository::clearDiskCache()
{
    // Sections in memory stay and go on answering unforced requests.
    m_cache.deleteAccountCache(m_profile.id);
}

void CatalogRepository::disposeRepository()
{
    if (m_disposed)
        return;
    // Set before anything is cancelled, so code that reacts to a cancelled future and asks again
    // gets a cancelled future instead of starting a new load.
    m_disposed = true;
    m_inFlight.clear();
    // The list is taken out of the member first, so the loop walks its own copy. It includes loads
    // replaced by forced ones, whose callers are still waiting.
    for (const LoadPtr &load : std::exchange(m_loads, {})) {
        load->showcaseAnswers.cancel();
        load->answers.cancel();
    }
    if (const auto fetch = std::exchange(m_playlistFetch, nullptr))
        fetch->cancel();
    m_sport->close();
    m_expiry->close();
    m_releaseDates->stop();
    // Closed last, after the expiry and release date helpers that work through this client have
    // been stopped.
    m_xtream->closeApiClient();
}

}  // namespace tovik
