/*
 * Drives a page of cards that each count and remove one kind of stored data. The table in
 * clearCards() decides for each card its texts, what it removes and which id prefixes it covers,
 * so the note, the dialog and the removal agree. loadCounts() gathers the figures into m_counts
 * and clearDataNotes() words them. clear() runs the removal, counts again and only then reports
 * the outcome through notice().
 */
#include "settings_pages/clear_data_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_disk_cache.h"
#include "data/catalog_repository.h"
#include "data/guide_service.h"
#include "data/season_info_cache.h"
#include "settings_pages/settings_rows.h"
#include "ui_kit/icons.h"
#include "ui_kit/image_loader.h"

#include <algorithm>

namespace tovik {

namespace {

// Selects how a card is counted, what its dialog says and which removal runs; a new value needs a
// branch in each of these.
enum class Removes { cache, keepWatching, positions };

struct ClearCard {
    const char *titleKey;
    Removes removes;
    // An entry belongs to the card when its id starts with one of these; the cache card leaves the
    // list empty and does not use it.
    QStringList prefixes;
    const char *labelKey;  // what the texts call the removed entries
    const char *dialogKey;  // the confirmation's title
};

const QList<ClearCard> &clearCards()
{
    static const QStringList live = {QStringLiteral("live_")};
    static const QStringList films = {QStringLiteral("movie_")};
    // Both series cards cover the two forms, so "series_12" and "episode_7" are counted and
    // removed together.
    static const QStringList series = {QStringLiteral("series_"), QStringLiteral("episode_")};
    // A card's position here is the number passed to confirmTitle(), confirmText() and clear(),
    // and the titles, icons and notes follow the same order. The cache card must stay first
    // because icons() puts the broom at position 0.
    static const QList<ClearCard> cards = {
        {"data_clear_cache_2", Removes::cache, {}, "", "data_clear_cache"},
        {"data_clear_channel_history", Removes::keepWatching, live, "data_channels", "data_clear_channel_history_2"},
        {"data_clear_film_history", Removes::keepWatching, films, "data_films", "data_clear_film_history_2"},
        {"data_clear_series_history", Removes::keepWatching, series, "common_series", "data_clear_series_history_2"},
        {"data_clear_film_playback_history", Removes::positions, films, "data_films",
         "data_clear_film_playback_history_2"},
        {"data_clear_episode_playback_history", Removes::positions, series, "data_episodes",
         "data_clear_episode_playback_history_2"},
    };
    return cards;
}

QString key(const char *text)
{
    return QString::fromLatin1(text);
}

bool startsWithAny(const QString &id, const QStringList &prefixes)
{
    // An empty prefix list matches no id.
    return std::any_of(prefixes.cbegin(), prefixes.cend(),
                       [&](const QString &prefix) { return id.startsWith(prefix); });
}

qsizetype countWithPrefixes(const QStringList &ids, const QStringList &prefixes)
{
    return std::count_if(ids.cbegin(), ids.cend(), [&](const QString &id) { return startsWithAny(id, prefixes); });
}

QString countNote(qsizetype n)
{
    return n != 0 ? trArgs(QStringLiteral("data_0_entries"), {n}) : tovik::tr(QStringLiteral("data_empty"));
}

qint64 itemsInMemory(const CatalogRepository &repository)
{
    qint64 items = 0;
    for (CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series}) {
        // A section that is not loaded yields no value and adds nothing to the sum.
        if (const std::optional<CatalogSection> section = repository.loadedSection(mode))
            items += section->items.size();
    }
    return items;
}

}  // namespace

QStringList clearDataNotes(const ClearDataCounts &counts)
{
    QStringList notes;
    // Listed once before the loop, since both playback cards count from the same keys.
    const QStringList positions = counts.watchProgress.keys();
    for (const ClearCard &card : clearCards()) {
        switch (card.removes) {
        case Removes::cache: {
            const qint64 total = counts.imageBytes + counts.cacheBytes;
            // Reads as empty only when items and bytes are both 0. With no items but 1572864 bytes
            // the note still shows 1.5 MB and 0 entries.
            notes << (counts.entries != 0 || total != 0
                          ? trCount(QStringLiteral("data_0_mb_1_entries"), counts.entries,
                                    {QString::number(double(total) / 1048576.0, 'f', 1), counts.entries})
                          : tovik::tr(QStringLiteral("data_empty")));
            break;
        }
        case Removes::keepWatching:
            notes << countNote(countWithPrefixes(counts.keepWatchingIds, card.prefixes));
            break;
        case Removes::positions:
            notes << countNote(countWithPrefixes(positions, card.prefixes));
            break;
        }
    }
    return notes;
}

ClearDataState::ClearDataState(QObject *parent) : SettingsPageServicesUser(parent)
{
    // Only passes the signal on so the page reads its texts again; the figures themselves change
    // in loadCounts().
    connect(this, &SettingsPageServicesUser::servicesChanged, this, &ClearDataState::changed);
}

void ClearDataState::setRepository(CatalogRepository *repository)
{
    m_repository = repository;
    // Counts for the new repository at once; the changed() sent there also announces the
    // repository property.
    loadCounts();
}

QStringList ClearDataState::titles() const
{
    QStringList titles;
    for (const ClearCard &card : clearCards())
        titles << tovik::tr(key(card.titleKey));
    return titles;
}

QStringList ClearDataState::icons() const
{
    QStringList icons = {broomIcon()};
    // Fills up to the number of cards, so a card added to the table gets the trash icon without a
    // change here.
    while (icons.size() < clearCards().size())
        icons << trashOutlineIcon();
    return icons;
}

QString ClearDataState::confirmTitle(int card) const
{
    return card >= 0 && card < clearCards().size() ? tovik::tr(key(clearCards().at(card).dialogKey)) : QString();
}

QString ClearDataState::confirmText(int card) const
{
    // The number comes from QML, so one outside the table gives an empty text instead of an
    // invalid access.
    if (card < 0 || card >= clearCards().size())
        return {};
    const ClearCard &entry = clearCards().at(card);
    const QString label = tovik::tr(key(entry.labelKey));
    switch (entry.removes) {
    case Removes::cache:
        return tovik::tr(QStringLiteral("data_channel_film_series_lists_kept"));
    case Removes::keepWatching:
        return trArgs(QStringLiteral("data_keep_watching_entries_0_removed"), {label});
    case Removes::positions:
        return trArgs(QStringLiteral("data_where_left_off_0_forgotten"), {label});
    }
    return {};
}

void ClearDataState::loadCounts()
{
    // Starts from zeros, so without a repository or settings nothing remains of the previous
    // account's figures and only the picture cache is measured.
    ClearDataCounts counts;
    if (m_repository && settings()) {
        const QString account = m_repository->profile().id;
        counts.keepWatchingIds = m_userData.continueWatchingIds(account);
        counts.watchProgress = m_userData.watchProgressMap(account);
        counts.cacheBytes = CatalogDiskCache(*settings()).accountCacheSize(account);
        counts.entries = itemsInMemory(*m_repository);
    }
    counts.imageBytes = ImageLoader::instance().cacheBytes();
    // The whole set is replaced before the signal, so the notes read from it belong to one count.
    m_counts = std::move(counts);
    emit changed();
}

void ClearDataState::clear(int card)
{
    // clearCache() and clearHistory() use the repository, the services and the card without
    // checking them again, so this test has to come first.
    if (!m_repository || !services() || card < 0 || card >= clearCards().size())
        return;
    const QString said = clearCards().at(card).removes == Removes::cache ? clearCache() : clearHistory(card);
    // Counting comes before the message, so the notes are already up to date when it appears.
    loadCounts();
    emit notice(said);
}

QString ClearDataState::clearCache()
{
    ImageLoader::instance().clear();
    m_repository->clearMemory();
    // The guide service is optional; the other caches are cleared without it.
    if (GuideService *guides = services()->guides)
        guides->reset();
    SeasonInfoCache::instance().clear();
    m_repository->clearDiskCache();
    // The outcome is measured, not taken from clearDiskCache(): a single byte left for this
    // account gives the message that files were not removed.
    const bool filesLeft = CatalogDiskCache(*settings()).accountCacheSize(m_repository->profile().id) > 0;
    return tovik::tr(filesLeft ? QStringLiteral("data_cache_files_not_removed") : QStringLiteral("data_cache_cleared"));
}

QString ClearDataState::clearHistory(int card)
{
    const ClearCard &entry = clearCards().at(card);
    const QString account = m_repository->profile().id;
    const QString label = tovik::tr(key(entry.labelKey));
    // A failed removal becomes a message here, so clear() still counts again and reports it.
    try {
        // clear() sends the cache card elsewhere, so the other branch can only mean playback
        // positions.
        if (entry.removes == Removes::keepWatching)
            m_userData.clearContinueWatchingByPrefix(account, entry.prefixes);
        else
            m_userData.clearProgressByPrefix(account, entry.prefixes);
    } catch (const std::exception &) {
        // The list kept on disk is unchanged; say so instead of "cleared".
        return trArgs(QStringLiteral("data_0_could_not_cleared"), {label});
    }
    return trArgs(entry.removes == Removes::keepWatching ? QStringLiteral("data_0_history_cleared")
                                                         : QStringLiteral("data_0_playback_history_cleared"),
                  {label});
}

}  // namespace tovik
