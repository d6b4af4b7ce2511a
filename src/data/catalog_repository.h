#pragma once

#include "data/catalog_disk_cache.h"
#include "data/catalog_model.h"
#include "data/filtered_views.h"
#include "data/indexed_section.h"
#include "data/pending_answers.h"
#include "data/profile.h"
#include "data/sports_events.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tovik {

class Clock;
class ParentalFilter;
class ReleaseDates;
class SettingsService;
class SubscriptionExpiry;
class TodaysSport;
class UserDataStore;
class XtreamClient;

// What a repository works with; a null pointer means the application's own.
struct RepositoryServices {
    SettingsService *settings = nullptr;
    ParentalFilter *filter = nullptr;
    const Clock *clock = nullptr;
    std::chrono::milliseconds releaseDatePause{260};
    // Builds a loaded section's indexes off the UI thread; none: IndexedSection's own worker.
    std::function<QFuture<IndexedSectionPtr>(CatalogSection, CatalogMode)> buildIndex = {};
};

// The catalogues of one account. A section comes from memory, from the load
// already running for it, from a cache file younger than four hours or from
// the provider; when the provider fails, an older cache file is used without a
// word (only a refresh says so). Every list derived from a section is built once and kept until the
// next successful load; lists handed out leave out the categories the
// parental filter blocks. Lives on the UI thread.
class CatalogRepository : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMinChannelPrefix = 5;

    explicit CatalogRepository(Profile profile, const RepositoryServices &services = {}, QObject *parent = nullptr);
    ~CatalogRepository() override;

    const Profile &profile() const { return m_profile; }

    // Without force, a section in memory or a load already running answers.
    QFuture<CatalogSection> loadSection(CatalogMode mode, bool force = false);
    // The same load, answered as soon as the section's showcase row is known: for films and
    // series that is before the section is indexed for the catalogue and the search, which
    // it then still is (isIndexing). A failure is that of the load.
    QFuture<CatalogSection> loadShowcase(CatalogMode mode, bool force = false);
    // The mode's first load has shown its showcase and builds its indexes: until
    // sectionStored, the section is not in memory for anything else.
    bool isIndexing(CatalogMode mode) const;
    // A forced load that the viewer asked for: when the provider fails and an
    // older copy serves everyone else, this answer fails with the provider's
    // error, so the screen can say the lists were not refreshed.
    QFuture<CatalogSection> refreshSection(CatalogMode mode);
    bool hasSections() const { return !m_sections.isEmpty(); }

    // The section as the parental filter lets it be seen; nothing when not loaded.
    std::optional<CatalogSection> sectionFor(CatalogMode mode);
    // The section as loaded, blocked categories included: the parental control
    // page lists those so that they can be unticked.
    std::optional<CatalogSection> loadedSection(CatalogMode mode) const;
    // Films and series one copy per title; live every item.
    QList<CatalogItemPtr> dedupedItems(CatalogMode mode);
    QList<CatalogItemPtr> recentlyAdded(CatalogMode mode);
    // The items of the section as the filter lets them be seen whose name in
    // search form contains `folded` (not empty); films and series one copy per title.
    QList<CatalogItemPtr> matchingItems(CatalogMode mode, const QString &folded) const;
    // Films and series: one copy per title among `items` of the section, by
    // the keys kept at load; live: `items` as they are.
    QList<CatalogItemPtr> oneCopyPerTitle(CatalogMode mode, const QList<CatalogItemPtr> &items) const;
    // Each item's place in an order kept from the load; nothing when an item is not of the section.
    std::optional<QList<int>> keptRanks(CatalogMode mode, const QList<CatalogItemPtr> &items,
                                        IndexedSection::KeptOrder order) const;
    QList<CatalogItemPtr> searchCatalog(const QString &query);

    // Live channels are an access right: while the filter is active, the
    // index and the best match leave out blocked categories.
    CatalogItemPtr bestLiveChannelFor(const QString &name);
    const LiveChannelIndex &liveChannelIndex();
    QFuture<QList<SportEvent>> sportsEventsToday();
    QList<SportEvent> matchEventsToChannels(const QList<SportEvent> &events);

    QString releaseDateOf(const CatalogItem &item) const;
    std::optional<qint64> releaseSortKey(const CatalogItem &item) const;
    // Negative, 0 or positive: by name in search form, then by name.
    int compareByName(const CatalogItem &a, const CatalogItem &b) const;
    QString foldedName(const CatalogItem &item) const;
    // The same in UTF-8; for an item of a section in memory its stored bytes, valid while the section is.
    QByteArray foldedNameUtf8(const CatalogItem &item) const;
    bool hasItemsWithoutRelease(const QList<CatalogItemPtr> &items) const;
    // Fails only with ProviderRateLimitError, after keeping what was found.
    QFuture<void> fetchMissingReleaseDates(const QList<CatalogItemPtr> &items);

    // Unix seconds; nothing for playlists and on any failure.
    QFuture<std::optional<qint64>> subscriptionExpiry(const UserDataStore &store);

    void clearMemory();
    void clearDiskCache();
    // Ends every request: waiting futures are cancelled, and nothing that
    // finishes afterwards touches the repository. Call before deleting it.
    void disposeRepository();

signals:
    // A section now in memory, from a load or a reload: what shows it reads it again.
    void sectionStored(tovik::CatalogMode mode);
    // The sections in memory were dropped and load afresh (a format change):
    // what shows one holds old addresses and shows its loading instead.
    void sectionsDropped();

private:
    struct Load {
        CatalogMode mode = CatalogMode::live;
        bool force = false;
        std::optional<CachedSection> cached;
        std::exception_ptr servedStale;  // the provider's failure when the cached copy answered
        PendingAnswers<CatalogSection> answers;
        PendingAnswers<CatalogSection> showcaseAnswers;  // answered by the showcase, or else with `answers`
        struct Showcase {
            CatalogSection section;
            QList<CatalogItemPtr> items;
        };
        std::optional<Showcase> showcase;  // known while the indexes are built
        quint64 playlistRound = 0;  // playlist downloads ended before this load began
    };
    using LoadPtr = std::shared_ptr<Load>;
    using IndexedPlaylist = QMap<CatalogMode, IndexedSectionPtr>;

    // `next` with the finished future (result, failure or cancellation) on
    // this thread, unless the repository was disposed meanwhile.
    template <typename T, typename Next> void whenLive(QFuture<T> future, Next next);

    // The running load of the mode, started when there is none or `force` asks for a new one.
    LoadPtr loadFor(CatalogMode mode, bool force);
    void onCacheRead(const LoadPtr &load, std::optional<CachedSection> cached);
    // Films and series: finds the showcase on a worker, beside the indexes, and answers those
    // waiting for it when it comes before them.
    void findShowcase(const LoadPtr &load, const CatalogSection &section);
    void fetchFromProvider(const LoadPtr &load);
    void fetchFromPlaylist(const LoadPtr &load);
    void onFetched(const LoadPtr &load, const IndexedSectionPtr &section);
    // One download serves the loads of every mode that need it, also those
    // that began before it ended but asked only after.
    QFuture<IndexedPlaylist> playlistSections(const LoadPtr &load);
    void onPlaylistIndexed(const std::shared_ptr<PendingAnswers<IndexedPlaylist>> &fetch,
                           const IndexedPlaylist &sections);
    void endPlaylistFetch(const std::shared_ptr<PendingAnswers<IndexedPlaylist>> &fetch,
                          const IndexedPlaylist &sections, const std::exception_ptr &failure);
    void saveInTurn(QList<IndexedSectionPtr> sections, std::function<void()> done);
    void indexAndComplete(const LoadPtr &load, const CatalogSection &section);
    void fallBack(const LoadPtr &load, const std::exception_ptr &failure);
    void completeLoad(const LoadPtr &load, const IndexedSectionPtr &section);
    void failLoad(const LoadPtr &load, const std::exception_ptr &failure);
    void endLoad(const LoadPtr &load);
    bool isCurrent(const LoadPtr &load) const { return m_inFlight.value(load->mode) == load; }

    void storeSection(const IndexedSectionPtr &section);
    // The format settings are part of the playback addresses made as a section loads.
    void followFormat();
    void dropDerivedLists();
    QSet<QString> blockedWhileActive() const;
    void syncLiveCaches();
    const QList<ChannelKey> &channelKeys();
    std::optional<QByteArrayView> knownFoldedName(const CatalogItem &item) const;

    Profile m_profile;
    SettingsService &m_settings;
    ParentalFilter &m_filter;
    const Clock &m_clock;
    std::function<QFuture<IndexedSectionPtr>(CatalogSection, CatalogMode)> m_buildIndex;
    XtreamClient *m_xtream;
    CatalogDiskCache m_cache;
    TodaysSport *m_sport;
    SubscriptionExpiry *m_expiry;
    ReleaseDates *m_releaseDates;
    bool m_disposed = false;
    QString m_formatKey;  // the format settings the sections in memory were made with

    QMap<CatalogMode, IndexedSectionPtr> m_sections;
    QList<CatalogMode> m_sectionOrder;  // the order in which modes were first stored
    QMap<CatalogMode, LoadPtr> m_inFlight;
    QList<LoadPtr> m_loads;  // every running load, replaced ones included
    std::shared_ptr<PendingAnswers<IndexedPlaylist>> m_playlistFetch;
    struct PlaylistOutcome {
        quint64 round = 0;
        IndexedPlaylist sections;
        std::exception_ptr failure;
    };
    quint64 m_playlistRoundsEnded = 0;
    std::optional<PlaylistOutcome> m_lastPlaylist;

    QMap<CatalogMode, QList<CatalogItemPtr>> m_showcase;
    FilteredViews m_filteredViews;

    struct LastSearch {
        QString query;
        qint64 filterKey;
        QList<CatalogItemPtr> result;
    };
    std::optional<LastSearch> m_lastSearch;

    IndexedSectionPtr m_indexedLive;
    qint64 m_liveFilterKey = -1;
    std::optional<LiveChannelIndex> m_liveIndex;
    std::optional<QList<ChannelKey>> m_channelKeys;
};

}  // namespace tovik
