#pragma once

#include "data/catalog_model.h"
#include "data/item_positions.h"
#include "data/title_dedupe.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tovik {

struct ChannelKey {
    QString key;  // channelMatchKey of the name
    CatalogItemPtr item;
};

// A loaded section with everything later questions need, computed once on the
// worker that prepares it: each name in search form, all of them in one UTF-8
// text to search and read back from, each item's category, and for films and series the title
// groups, the deduplicated list and the showcase order, for live the channel
// match keys. It is never changed afterwards; searches reuse scratch space of
// the title groups, so they run on one thread at a time (the UI thread).
class IndexedSection {
public:
    // Orders of the whole section kept from its load.
    enum class KeptOrder { addedNewest, addedNewestThenNumber };

    IndexedSection(CatalogSection section, CatalogMode mode);
    static QFuture<std::shared_ptr<const IndexedSection>> buildInBackground(CatalogSection section, CatalogMode mode);

    CatalogMode mode() const { return m_mode; }
    const CatalogSection &section() const { return m_section; }
    // Films and series: one copy per title. Live: every item.
    const QList<CatalogItemPtr> &dedupedItems() const { return m_deduped; }
    // normalizeForSearch of the name in UTF-8, valid while the section is;
    // nothing for an item of another section.
    std::optional<QByteArrayView> foldedUtf8(const CatalogItem &item) const;
    // Films and series: one copy per title among `items`, picked with the keys
    // kept for this section; live: `items` as they are.
    QList<CatalogItemPtr> oneCopyPerTitle(const QList<CatalogItemPtr> &items) const;
    // Each item's place in `order`, equal items sharing one; nothing when an
    // item is not of this section.
    std::optional<QList<int>> ranksOf(const QList<CatalogItemPtr> &items, KeptOrder order) const;

    // Appends to `out`, until it holds `limit` items, the items whose name in
    // search form contains `queryUtf8` (a search form in UTF-8), without items
    // of `blocked` categories; films and series one copy per title among the
    // matches.
    void appendMatches(const QByteArray &queryUtf8, const QSet<QString> &blocked, qsizetype limit,
                       QList<CatalogItemPtr> &out) const;

    // The items with a logo for the showcase row: live ones all, by category
    // position, number and name; films and series one copy per title, newest
    // first, at most `limit`.
    QList<CatalogItemPtr> showcase(qsizetype limit) const;

    // Live: the first item of each channel match key, in section order, keys
    // of at least `minKeyLength` characters, items of `blocked` categories left out.
    QList<ChannelKey> channelKeys(const QSet<QString> &blocked, qsizetype minKeyLength) const;

private:
    // Per distinct category id of the items: whether it is in `blocked`.
    QList<bool> blockedCategories(const QSet<QString> &blocked) const;
    QList<int> showcaseOrder() const;
    // The name holding byte `at` of the search text, looked for from name `from` on.
    qsizetype nameAt(qsizetype at, qsizetype from) const;
    // The name in search form of the item at `position`, in UTF-8.
    QByteArrayView foldedAt(qsizetype position) const;

    CatalogSection m_section;
    CatalogMode m_mode;
    QByteArray m_searchText;  // every name in search form in UTF-8, each followed by "\n"
    QList<qsizetype> m_offsets;  // start of each name in m_searchText, then its size
    ItemPositions m_positions;
    QStringList m_categoryIds;  // distinct ids, first-seen order
    QList<int> m_categoryOf;  // per item, an index into m_categoryIds
    TitleGroups m_groups;
    QList<CatalogItemPtr> m_deduped;
    QList<int> m_showcaseOrder;  // positions, the whole showcase without a limit
    QList<int> m_addedRanks;  // per position, KeptOrder::addedNewest
    QList<int> m_addedNumberRanks;  // per position, KeptOrder::addedNewestThenNumber
    QList<QString> m_channelKeys;  // live only
    mutable std::vector<int> m_hits;  // scratch of search
};

using IndexedSectionPtr = std::shared_ptr<const IndexedSection>;

}  // namespace tovik
