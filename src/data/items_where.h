#pragma once

#include "data/catalog_model.h"

#include <QList>

namespace tovik {

// The items `keep` says yes to, in their order; the list shares the items.
template <typename Keep> QList<CatalogItemPtr> itemsWhere(const QList<CatalogItemPtr> &items, Keep keep)
{
    QList<CatalogItemPtr> kept;
    for (const CatalogItemPtr &item : items) {
        if (keep(*item))
            kept.append(item);
    }
    return kept;
}

}  // namespace tovik
