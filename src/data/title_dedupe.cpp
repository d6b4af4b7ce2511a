/*
 * Reduces lists of catalog items to one copy per title, the one with the highest copyScore; on
 * equal scores the copy met first stays. TitleGroups works out each item's group and score once,
 * so that lists of positions can then be reduced without touching names again. newestTitles
 * instead takes items newest first and computes keys only until it has enough titles. Both get
 * their keys from dedupeKey, so they agree on what counts as the same title.
 */
#include "data/title_dedupe.h"

#include "data/catalog_keys.h"
#include "data/text_folding.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace tovik {

namespace {

QString dedupeKey(const CatalogItem &item, const QString &foldedName)
{
    QString key = titleKeyOfFolded(foldedName);
    // Names that leave no key would otherwise all fall into one group. Logo and stream id, or the
    // item's id when it has no stream id, keep them apart.
    if (key.isEmpty())
        key = item.logo() + u'_' + (item.isEmpty(ItemText::streamId) ? item.id() : item.streamId());
    return key;
}

}  // namespace

TitleGroups::Builder::Builder(qsizetype expected)
{
    m_keys.reserve(expected);
    m_group.reserve(expected);
    m_score.reserve(expected);
}

void TitleGroups::Builder::add(const CatalogItem &item, const QString &foldedName)
{
    const QString key = dedupeKey(item, foldedName);
    auto group = m_keys.constFind(key);
    // Groups are numbered by first appearance: keys A, B, A give 0, 1, 0. The order of add calls
    // sets the positions that pick later expects.
    if (group == m_keys.cend())
        group = m_keys.insert(key, int(m_keys.size()));
    m_group.append(*group);
    m_score.append(copyScore(item));
}

TitleGroups TitleGroups::Builder::finish()
{
    TitleGroups groups;
    groups.m_groupCount = int(m_keys.size());
    groups.m_group = std::move(m_group);
    groups.m_score = std::move(m_score);
    // Emptied so that the builder can start again with group 0.
    m_keys.clear();
    m_group.clear();
    m_score.clear();
    return groups;
}

QList<int> TitleGroups::pick(QList<int> positions) const
{
    positions.resize(pickInPlace(positions.data(), positions.size()));
    return positions;
}

// Reorders nothing but replaces in place: positions 0, 1, 2 with groups 0, 1, 0 and scores 5, 3, 9
// become 2, 1, and 2 is returned. Entries past the returned count are leftovers. m_slotOfGroup is
// scratch space shared by calls on the same object, so they must not overlap.
qsizetype TitleGroups::pickInPlace(int *positions, qsizetype count) const
{
    if (m_slotOfGroup.size() != std::size_t(m_groupCount))
        m_slotOfGroup.assign(std::size_t(m_groupCount), -1);
    // Kept copies are written over positions already read.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int position = positions[i];
        int &slot = m_slotOfGroup[m_group[position]];
        if (slot < 0) {
            slot = int(kept);
            positions[kept++] = position;
        } else if (m_score[position] > m_score[positions[slot]]) {
            // The better copy takes over the slot, so a title stays where its first copy stood.
            positions[slot] = position;
        }
    }
    // Only the slots used are set back to -1, so a short list costs little however many groups
    // there are.
    for (qsizetype i = 0; i < kept; ++i)
        m_slotOfGroup[m_group[positions[i]]] = -1;
    return kept;
}

std::optional<QList<int>> newestTitles(const QList<CatalogItemPtr> &items, qsizetype limit)
{
    // The items with a logo as a heap, newest on top, the earlier position first among equals.
    struct Candidate {
        qint64 added;
        int position;
    };
    std::vector<Candidate> heap;
    heap.reserve(std::size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i]->isEmpty(ItemText::logo))
            heap.push_back({items[i]->added(), int(i)});
    }
    // The standard heap keeps its greatest element on top, so "less" here means "comes later": an
    // older item, or a higher position at the same time.
    const auto later = [](const Candidate &a, const Candidate &b) {
        return a.added != b.added ? a.added < b.added : a.position > b.position;
    };
    // Building the heap takes linear time, and only the items actually needed are then popped in
    // order.
    std::make_heap(heap.begin(), heap.end(), later);

    // Whole seconds of `added` at a time, so every newest copy of a title found is weighed.
    struct Kept {
        int position;
        qint64 score;
    };
    QList<Kept> kept;
    QHash<QString, qsizetype> slotOfTitle;
    while (!heap.empty() && kept.size() < limit) {
        const qint64 second = heap.front().added;
        // Runs through the whole second even once the limit is reached, so `kept` can end up
        // longer than `limit`.
        while (!heap.empty() && heap.front().added == second) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const int position = heap.back().position;
            heap.pop_back();
            const CatalogItem &item = *items[position];
            const qint64 score = copyScore(item);
            const QString key = dedupeKey(item, normalizeForSearch(item.name()));
            const auto slot = slotOfTitle.constFind(key);
            if (slot == slotOfTitle.cend()) {
                slotOfTitle.insert(key, kept.size());
                kept.append({position, score});
            } else if (score > kept[*slot].score) {
                // The better copy may be from an older second, which puts `kept` out of order
                // until the sort below.
                kept[*slot] = {position, score};
            }
        }
    }

    const auto before = [&items](const Kept &a, const Kept &b) {
        const CatalogItem &itemA = *items[a.position], &itemB = *items[b.position];
        if (itemA.added() != itemB.added())
            return itemA.added() > itemB.added();
        return itemA.number() < itemB.number();
    };
    std::sort(kept.begin(), kept.end(), before);
    // A negative limit gives an empty list.
    const qsizetype count = std::clamp<qsizetype>(limit, 0, kept.size());
    QList<int> positions;
    positions.reserve(count);
    // Looks one past the last title returned. With a limit of 2, if the second and third have the
    // same time and number, nothing here decides which belongs in the result.
    for (qsizetype i = 0; i < kept.size() && i <= count; ++i) {
        if (i > 0 && !before(kept[i - 1], kept[i]))
            return std::nullopt;  // a tie the first `limit` depend on
        if (i < count)
            positions.append(kept[i].position);
    }
    return positions;
}

QList<CatalogItemPtr> dedupeByTitle(const QList<CatalogItemPtr> &items)
{
    TitleGroups::Builder groups(items.size());
    for (const CatalogItemPtr &item : items)
        groups.add(*item, normalizeForSearch(item->name()));
    // Positions 0 to n-1 match the order in which the items were added above.
    QList<int> all(items.size());
    std::iota(all.begin(), all.end(), 0);
    QList<CatalogItemPtr> kept;
    for (const int position : groups.finish().pick(all))
        kept.append(items[position]);
    return kept;
}

}  // namespace tovik
