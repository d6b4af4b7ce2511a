/*
 * Chooses the catalogue items a query asks for and works out the order to show them in.
 * filteredItems gives the list, and sortedPositions then returns positions into that same list
 * instead of moving items, so the two results belong together. Both lean on the repository for
 * folded names, kept ranks and release keys, and fall back to scanning or comparing where it has
 * no ready answer.
 */
#include "screens/catalog_order.h"

#include "data/catalog_repository.h"
#include "data/items_where.h"
#include "data/text_folding.h"
#include "data/title_dedupe.h"
#include "data/utf8_text_set.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

namespace tovik {

namespace {

struct SortOrderName {
    SortOrder order;
    QLatin1StringView key;
    QLatin1StringView label;
};

// Looked up by the numeric value of SortOrder, so the entries must stand in the enum's order; a
// swapped pair would exchange their keys and labels.
constexpr std::array<SortOrderName, kSortOrderCount> kSortOrders{{
    {SortOrder::defaultOrder, QLatin1StringView("default"), QLatin1StringView("catalog_default")},
    {SortOrder::nameAsc, QLatin1StringView("nameAsc"), QLatin1StringView("catalog_by_name_z")},
    {SortOrder::addedDesc, QLatin1StringView("addedDesc"), QLatin1StringView("catalog_recently_added")},
    {SortOrder::releaseDesc, QLatin1StringView("releaseDesc"), QLatin1StringView("catalog_release_date_newest")},
    {SortOrder::releaseAsc, QLatin1StringView("releaseAsc"), QLatin1StringView("catalog_release_date_oldest")},
}};

QList<CatalogItemPtr> matching(const CatalogRepository &repository, const QList<CatalogItemPtr> &items,
                               const QString &folded)
{
    if (folded.isEmpty())
        return items;
    QList<CatalogItemPtr> kept;
    for (const CatalogItemPtr &item : items) {
        // The comparison is exact, so the search text must already have been through
        // normalizeForSearch.
        if (repository.foldedName(*item).contains(folded))
            kept.append(item);
    }
    return kept;
}

QList<CatalogItemPtr> inKeepWatchingOrder(const QList<CatalogItemPtr> &items, const QStringList &ids)
{
    QHash<QByteArray, int> rank;
    // The place in ids is the rank; for an id listed twice the later place replaces the earlier
    // one.
    for (int i = 0; i < ids.size(); ++i)
        rank.insert(ids[i].toUtf8(), i);
    std::vector<std::pair<int, CatalogItemPtr>> kept;
    for (const CatalogItemPtr &item : items) {
        const auto found = rank.constFind(lookupKey(item->utf8(ItemText::id)));
        if (found != rank.cend())
            kept.emplace_back(*found, item);
    }
    // With ids {b, a} and items a, b, c, the kept ranks are a = 1 and b = 0, giving b, a; c was
    // dropped. Stability keeps items with the same id in section order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<CatalogItemPtr> ordered;
    ordered.reserve(qsizetype(kept.size()));
    for (const auto &entry : kept)
        ordered.append(entry.second);
    return ordered;
}

// Positions ordered by their ranks, equal ranks in the given order: a
// counting sort, the ranks being places of one section.
QList<int> inRankOrder(const QList<int> &ranks)
{
    const int places = ranks.isEmpty() ? 0 : *std::max_element(ranks.cbegin(), ranks.cend()) + 1;
    // After the sums, next[r] is the first free position for rank r. Ranks {2, 0, 2} count to {0,
    // 1, 0, 2} and sum to {0, 1, 1, 3}, so the result is {1, 0, 2}. The extra slot leaves room for
    // counting at rank + 1; ranks must not be negative.
    std::vector<int> next(size_t(places) + 1, 0);
    for (const int rank : ranks)
        ++next[size_t(rank) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    QList<int> positions(ranks.size());
    for (qsizetype i = 0; i < ranks.size(); ++i)
        positions[next[size_t(ranks[i])]++] = int(i);
    return positions;
}

// Newest added first; 0 when equal.
int byAddedNewest(const CatalogItem &a, const CatalogItem &b)
{
    return a.added() == b.added() ? 0 : a.added() > b.added() ? -1 : 1;
}

}  // namespace

QString sortOrderKey(SortOrder order)
{
    return kSortOrders[size_t(order)].key;
}

SortOrder sortOrderFromKey(QStringView key)
{
    for (const SortOrderName &name : kSortOrders) {
        if (key == name.key)
            return name.order;
    }
    // An unknown key falls back to the default order instead of failing.
    return SortOrder::defaultOrder;
}

QString sortOrderLabelKey(SortOrder order)
{
    return kSortOrders[size_t(order)].label;
}

QList<CatalogItemPtr> filteredItems(CatalogRepository &repository, const CatalogSection &section,
                                    const CatalogQuery &query)
{
    const bool live = query.mode == CatalogMode::live;
    // Two shortcuts come first, for the whole catalogue and for a search through all of it. Live
    // mode with no search text skips both and takes section.items further down, as does a query
    // whose folded form is empty.
    if (!live && query.filter == catalog_filter::all && query.query.isEmpty())
        return repository.dedupedItems(query.mode);
    const QString folded = normalizeForSearch(query.query);
    if (query.filter == catalog_filter::all && !folded.isEmpty())
        return repository.matchingItems(query.mode, folded);
    if (query.filter == catalog_filter::recent)
        return matching(repository, repository.recentlyAdded(query.mode), folded);

    QList<CatalogItemPtr> items;
    if (query.filter == catalog_filter::favorites) {
        const Utf8TextSet favorites(query.favoriteIds);
        items =
            itemsWhere(section.items, [&](const CatalogItem &item) { return favorites.contains(item, ItemText::id); });
    } else if (query.filter == catalog_filter::keepWatching) {
        items = inKeepWatchingOrder(section.items, query.keepWatchingIds);
    } else if (query.filter != catalog_filter::all) {
        // A filter that is none of the fixed names is taken as a category id, converted once so
        // that each item is compared by its UTF-8 bytes.
        const QByteArray categoryId = query.filter.toUtf8();
        items = itemsWhere(section.items,
                           [&](const CatalogItem &item) { return item.utf8(ItemText::categoryId) == categoryId; });
    } else {
        items = section.items;
    }
    // The search runs before the copies are reduced, so a copy whose name does not match cannot
    // stand in for one that does.
    return repository.oneCopyPerTitle(query.mode, matching(repository, items, folded));
}

QList<int> sortedPositions(const CatalogRepository &repository, const QList<CatalogItemPtr> &items, CatalogMode mode,
                           SortOrder order)
{
    QList<int> positions(items.size());
    std::iota(positions.begin(), positions.end(), 0);
    // Live items in the default order stay as they were given.
    if (mode == CatalogMode::live && order == SortOrder::defaultOrder)
        return positions;
    if (order == SortOrder::defaultOrder || order == SortOrder::addedDesc) {
        const auto kept = order == SortOrder::addedDesc ? IndexedSection::KeptOrder::addedNewest
                                                        : IndexedSection::KeptOrder::addedNewestThenNumber;
        // Ranks kept by the repository avoid comparing items at all; without them the comparison
        // sorts below produce the order.
        if (const std::optional<QList<int>> ranks = repository.keptRanks(mode, items, kept))
            return inRankOrder(*ranks);
    }

    // Stable, so items the comparison finds equal keep their given order.
    const auto sortBy = [&](auto less) { std::stable_sort(positions.begin(), positions.end(), less); };
    switch (order) {
    case SortOrder::defaultOrder:
        sortBy([&](int a, int b) {
            const int added = byAddedNewest(*items[a], *items[b]);
            // Items added at the same time go by ascending number.
            return added != 0 ? added < 0 : items[a]->number() < items[b]->number();
        });
        break;
    case SortOrder::addedDesc:
        sortBy([&](int a, int b) { return byAddedNewest(*items[a], *items[b]) < 0; });
        break;
    case SortOrder::nameAsc:
    case SortOrder::releaseDesc:
    case SortOrder::releaseAsc: {
        // compareByName's order, with each name, folded name and release key made once.
        std::vector<QString> names;
        // The comparison runs many more times than there are items, so the texts it needs are
        // prepared here, indexed by position.
        std::vector<QByteArray> folded;
        names.reserve(size_t(items.size()));
        folded.reserve(size_t(items.size()));
        for (const CatalogItemPtr &item : items) {
            names.push_back(item->name());
            folded.push_back(repository.foldedNameUtf8(*item));
        }
        const auto byName = [&](int a, int b) {
            const int byFolded = compareUtf8AsUtf16(folded[size_t(a)], folded[size_t(b)]);
            // Names that fold to the same text are told apart by their original spelling.
            return byFolded != 0 ? byFolded : QString::compare(names[size_t(a)], names[size_t(b)]);
        };
        if (order == SortOrder::nameAsc) {
            sortBy([&](int a, int b) { return byName(a, b) < 0; });
            break;
        }
        std::vector<std::optional<qint64>> release;
        release.reserve(size_t(items.size()));
        for (const CatalogItemPtr &item : items)
            release.push_back(repository.releaseSortKey(*item));
        const bool newest = order == SortOrder::releaseDesc;
        sortBy([&](int a, int b) {
            const std::optional<qint64> &ka = release[size_t(a)];
            const std::optional<qint64> &kb = release[size_t(b)];
            // Items without a release key go last in both directions: keys none, 5, 9 become 9, 5,
            // none for newest first and 5, 9, none for oldest first.
            if (ka.has_value() != kb.has_value())
                return ka.has_value();
            if (ka && *ka != *kb)
                return newest ? *ka > *kb : *ka < *kb;
            // Reached when both keys are equal or both are absent; the newest added then leads,
            // and the name decides last.
            const int added = byAddedNewest(*items[a], *items[b]);
            return added != 0 ? added < 0 : byName(a, b) < 0;
        });
        break;
    }
    }
    return positions;
}

int countOfIds(const CatalogSection &section, CatalogMode mode, const QSet<QString> &ids)
{
    if (ids.isEmpty())
        return 0;
    const Utf8TextSet wanted(ids);
    const QList<CatalogItemPtr> items =
        itemsWhere(section.items, [&](const CatalogItem &item) { return wanted.contains(item, ItemText::id); });
    // Ids with no item in the section add nothing, and outside live mode copies sharing a title
    // count once.
    return int(mode == CatalogMode::live ? items.size() : dedupeByTitle(items).size());
}

}  // namespace tovik
