#include "data/item_positions.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace tovik {

ItemPositions::ItemPositions(const QList<CatalogItemPtr> &items)
{
    // The stores' spans and whether each store's items follow on one another.
    QHash<const CatalogStore *, size_t> spanOf;
    std::vector<bool> inOrder;
    std::vector<uint32_t> previous;  // per span: the index of its item seen last
    size_t current = 0;
    for (qsizetype position = 0; position < items.size(); ++position) {
        const CatalogItem &item = *items[position];
        if (m_spans.empty() || m_spans[current].store != item.store()) {
            const auto found = spanOf.constFind(item.store());
            if (found == spanOf.cend()) {
                current = m_spans.size();
                spanOf.insert(item.store(), current);
                m_spans.push_back({item.store(), item.index(), item.index(), int(position), {}});
                inOrder.push_back(true);
                previous.push_back(item.index());
                continue;
            }
            current = *found;
        }
        Span &span = m_spans[current];
        const uint32_t index = item.index();
        inOrder[current] = inOrder[current] && index == previous[current] + 1
            && qsizetype(span.base) + (index - span.first) == position;
        previous[current] = index;
        span.first = std::min(span.first, index);
        span.last = std::max(span.last, index);
    }
    bool anyTable = false;
    for (size_t s = 0; s < m_spans.size(); ++s) {
        if (!inOrder[s]) {
            m_spans[s].base = -1;
            m_spans[s].positions.assign(size_t(m_spans[s].last - m_spans[s].first) + 1, -1);
            anyTable = true;
        }
    }
    for (qsizetype position = 0; anyTable && position < items.size(); ++position) {
        const CatalogItem &item = *items[position];
        if (m_spans[current].store != item.store())
            current = *spanOf.constFind(item.store());
        Span &span = m_spans[current];
        if (span.base < 0)
            span.positions[item.index() - span.first] = int(position);
    }
    std::sort(m_spans.begin(), m_spans.end(),
              [](const Span &a, const Span &b) { return std::less<const CatalogStore *>()(a.store, b.store); });
}

int ItemPositions::of(const CatalogItem &item) const
{
    const auto span = std::lower_bound(m_spans.cbegin(), m_spans.cend(), item.store(), [](const Span &s, auto *store) {
        return std::less<const CatalogStore *>()(s.store, store);
    });
    const uint32_t index = item.index();
    if (span == m_spans.cend() || span->store != item.store() || index < span->first || index > span->last)
        return -1;
    return span->base >= 0 ? span->base + int(index - span->first) : span->positions[index - span->first];
}

}  // namespace tovik
