#include "data/indexed_section.h"

#include "core/background_work.h"
#include "data/byte_search.h"
#include "data/text_folding.h"

#include <algorithm>
#include <numeric>

namespace tovik {

namespace {

constexpr int kUnknownCategoryPosition = 1 << 30;

QList<int> allPositions(qsizetype count)
{
    QList<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

// Per position, its place in the order `less` gives; equal ones share a place.
template <typename Less> QList<int> ranksBy(qsizetype count, Less less)
{
    QList<int> order = allPositions(count);
    std::sort(order.begin(), order.end(), less);
    QList<int> ranks(count);
    int place = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && less(order[i - 1], order[i]))
            ++place;
        ranks[order[i]] = place;
    }
    return ranks;
}

}  // namespace

IndexedSection::IndexedSection(CatalogSection section, CatalogMode mode)
    : m_section(std::move(section)), m_mode(mode), m_positions(m_section.items)
{
    const QList<CatalogItemPtr> &items = m_section.items;
    m_offsets.reserve(items.size() + 1);
    m_categoryOf.reserve(items.size());
    // Folding seldom makes a name longer, so its stored size is room enough for most.
    qsizetype nameBytes = 0;
    for (const CatalogItemPtr &item : items)
        nameBytes += item->utf8(ItemText::name).size() + 1;
    m_searchText.reserve(nameBytes);
    QHash<QByteArray, int> categoryIndex;
    const bool live = mode == CatalogMode::live;
    TitleGroups::Builder titles(live ? 0 : items.size());
    if (live)
        m_channelKeys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CatalogItem &item = *items[i];
        const QString name = item.name();
        const QString folded = normalizeForSearch(name);
        m_offsets.append(m_searchText.size());
        m_searchText += folded.toUtf8();
        m_searchText += '\n';
        if (live)
            m_channelKeys.append(channelMatchKey(name));
        else
            titles.add(item, folded);
        const QByteArrayView categoryId = item.utf8(ItemText::categoryId);
        auto category = categoryIndex.constFind(QByteArray::fromRawData(categoryId.data(), categoryId.size()));
        if (category == categoryIndex.cend()) {
            category = categoryIndex.insert(categoryId.toByteArray(), int(m_categoryIds.size()));
            m_categoryIds.append(item.categoryId());
        }
        m_categoryOf.append(*category);
    }
    m_offsets.append(m_searchText.size());
    m_searchText.squeeze();

    if (live) {
        m_deduped = items;
    } else {
        m_groups = titles.finish();
        for (const int position : m_groups.pick(allPositions(items.size())))
            m_deduped.append(items[position]);
    }
    m_showcaseOrder = showcaseOrder();
    const auto newer = [&](int a, int b) { return items[a]->added() > items[b]->added(); };
    m_addedRanks = ranksBy(items.size(), newer);
    m_addedNumberRanks = ranksBy(items.size(), [&](int a, int b) {
        return newer(a, b) || (!newer(b, a) && items[a]->number() < items[b]->number());
    });
    // The first search after a load should not wait for its scratch pages.
    m_hits.assign(std::size_t(items.size()), 0);
    m_hits.clear();
}

QFuture<IndexedSectionPtr> IndexedSection::buildInBackground(CatalogSection section, CatalogMode mode)
{
    return runInBackground([section = std::move(section), mode]() -> IndexedSectionPtr {
        return std::make_shared<const IndexedSection>(section, mode);
    });
}

std::optional<QByteArrayView> IndexedSection::foldedUtf8(const CatalogItem &item) const
{
    const int position = m_positions.of(item);
    if (position < 0)
        return std::nullopt;
    return foldedAt(position);
}

QByteArrayView IndexedSection::foldedAt(qsizetype position) const
{
    const qsizetype start = m_offsets[position];
    return QByteArrayView(m_searchText).sliced(start, m_offsets[position + 1] - 1 - start);
}

QList<CatalogItemPtr> IndexedSection::oneCopyPerTitle(const QList<CatalogItemPtr> &items) const
{
    if (m_mode == CatalogMode::live)
        return items;
    QList<int> positions;
    positions.reserve(items.size());
    for (const CatalogItemPtr &item : items) {
        const int position = m_positions.of(*item);
        if (position < 0)
            return dedupeByTitle(items);  // not of this section: its keys are made anew
        positions.append(position);
    }
    QList<CatalogItemPtr> kept;
    const qsizetype count = m_groups.pickInPlace(positions.data(), positions.size());
    kept.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        kept.append(m_section.items[positions[i]]);
    return kept;
}

std::optional<QList<int>> IndexedSection::ranksOf(const QList<CatalogItemPtr> &items, KeptOrder order) const
{
    const QList<int> &kept = order == KeptOrder::addedNewest ? m_addedRanks : m_addedNumberRanks;
    QList<int> ranks;
    ranks.reserve(items.size());
    for (const CatalogItemPtr &item : items) {
        const int position = m_positions.of(*item);
        if (position < 0)
            return std::nullopt;
        ranks.append(kept[position]);
    }
    return ranks;
}

QList<bool> IndexedSection::blockedCategories(const QSet<QString> &blocked) const
{
    QList<bool> mask;
    if (blocked.isEmpty())
        return mask;
    mask.reserve(m_categoryIds.size());
    for (const QString &id : m_categoryIds)
        mask.append(blocked.contains(id));
    return mask;
}

qsizetype IndexedSection::nameAt(qsizetype at, qsizetype from) const
{
    // Matches come in order and mostly close together: gallop forward from
    // the last name, then halve the last step.
    const qsizetype names = m_offsets.size() - 1;
    qsizetype low = from;
    qsizetype step = 1;
    while (low + step < names && m_offsets[low + step] <= at) {
        low += step;
        step *= 2;
    }
    const auto end = m_offsets.cbegin() + std::min(low + step, names);
    return qsizetype(std::upper_bound(m_offsets.cbegin() + low, end, at) - m_offsets.cbegin()) - 1;
}

void IndexedSection::appendMatches(const QByteArray &queryUtf8, const QSet<QString> &blocked, qsizetype limit,
                                   QList<CatalogItemPtr> &out) const
{
    limit -= out.size();
    if (queryUtf8.isEmpty() || limit <= 0)
        return;
    const QList<bool> blockedMask = blockedCategories(blocked);

    // One pass over the joined names; a match counts when it lies within one
    // name, and the scan then goes on after that name.
    std::vector<int> &hits = m_hits;
    hits.clear();
    qsizetype name = 0;
    for (qsizetype at = findBytes(m_searchText, queryUtf8); at >= 0;) {
        name = nameAt(at, name);
        const qsizetype nextName = m_offsets[name + 1];
        if (at + queryUtf8.size() >= nextName) {  // runs into the "\n" ending the name
            at = findBytes(m_searchText, queryUtf8, at + 1);
            continue;
        }
        if (blockedMask.isEmpty() || !blockedMask[m_categoryOf[name]])
            hits.push_back(int(name));
        // Live keeps every match, so the first `limit` are the answer; a later
        // film may still replace a kept copy of its title.
        if (m_mode == CatalogMode::live && qsizetype(hits.size()) >= limit)
            break;
        at = findBytes(m_searchText, queryUtf8, nextName);
    }

    qsizetype matches = qsizetype(hits.size());
    if (m_mode != CatalogMode::live)
        matches = m_groups.pickInPlace(hits.data(), matches);
    const qsizetype count = std::min(limit, matches);
    out.reserve(out.size() + count);
    for (qsizetype i = 0; i < count; ++i)
        out.append(m_section.items[hits[i]]);
}

QList<int> IndexedSection::showcaseOrder() const
{
    const QList<CatalogItemPtr> &items = m_section.items;
    QList<int> withLogo;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i]->isEmpty(ItemText::logo))
            withLogo.append(int(i));
    }
    if (m_mode == CatalogMode::live) {
        QHash<QString, int> categoryPosition;
        for (qsizetype i = 0; i < m_section.categories.size(); ++i)
            categoryPosition.insert(m_section.categories[i].id, int(i));
        QList<int> rank(m_categoryIds.size());
        for (qsizetype c = 0; c < m_categoryIds.size(); ++c)
            rank[c] = categoryPosition.value(m_categoryIds[c], kUnknownCategoryPosition);
        std::stable_sort(withLogo.begin(), withLogo.end(), [&](int a, int b) {
            const int rankA = rank[m_categoryOf[a]], rankB = rank[m_categoryOf[b]];
            if (rankA != rankB)
                return rankA < rankB;
            if (items[a]->number() != items[b]->number())
                return items[a]->number() < items[b]->number();
            return compareUtf8AsUtf16(foldedAt(a), foldedAt(b)) < 0;
        });
        return withLogo;
    }
    QList<int> order = m_groups.pick(withLogo);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (items[a]->added() != items[b]->added())
            return items[a]->added() > items[b]->added();
        return items[a]->number() < items[b]->number();
    });
    return order;
}

QList<CatalogItemPtr> IndexedSection::showcase(qsizetype limit) const
{
    const qsizetype count =
        m_mode == CatalogMode::live ? m_showcaseOrder.size() : std::clamp<qsizetype>(limit, 0, m_showcaseOrder.size());
    QList<CatalogItemPtr> showcase;
    showcase.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        showcase.append(m_section.items[m_showcaseOrder[i]]);
    return showcase;
}

QList<ChannelKey> IndexedSection::channelKeys(const QSet<QString> &blocked, qsizetype minKeyLength) const
{
    const QList<bool> blockedMask = blockedCategories(blocked);
    QList<ChannelKey> keys;
    QSet<QString> seen;
    for (qsizetype i = 0; i < m_channelKeys.size(); ++i) {
        const QString &key = m_channelKeys[i];
        if (key.size() < minKeyLength || (!blockedMask.isEmpty() && blockedMask[m_categoryOf[i]]))
            continue;
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append({key, m_section.items[i]});
        }
    }
    return keys;
}

}  // namespace tovik
