#pragma once

#include "data/catalog_model.h"

#include <QList>
#include <cstdint>
#include <vector>

namespace tovik {

// Where each item stands in one list, found by its store and index. A store's
// items that stand in the list in their store order, as a reader gives them,
// take no table; others take one slot per index between their lowest and
// highest. An item listed twice is found at its last place.
class ItemPositions {
public:
    ItemPositions() = default;
    explicit ItemPositions(const QList<CatalogItemPtr> &items);

    // The item's position in the list, or -1 when it is not in it.
    int of(const CatalogItem &item) const;

private:
    struct Span {
        const CatalogStore *store = nullptr;
        uint32_t first = 0;  // the lowest index of the store's items in the list
        uint32_t last = 0;  // the highest
        int base = -1;  // in store order from this position on; -1: look in `positions`
        std::vector<int> positions;  // per index from `first`: its position, or -1
    };
    std::vector<Span> m_spans;  // by store address
};

}  // namespace tovik
