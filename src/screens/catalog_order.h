#pragma once

#include "data/catalog_model.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tovik {

class CatalogRepository;

// In menu order; the key is what the setting `defaultSort` stores.
enum class SortOrder { defaultOrder, nameAsc, addedDesc, releaseDesc, releaseAsc };

inline constexpr int kSortOrderCount = 5;

QString sortOrderKey(SortOrder order);
// Any text that is not a stored key gives defaultOrder.
SortOrder sortOrderFromKey(QStringView key);
QString sortOrderLabelKey(SortOrder order);

// The special entries of the sidebar; anything else is a category id.
namespace catalog_filter {
inline constexpr QLatin1StringView all{"all"};
inline constexpr QLatin1StringView recent{"__recent"};
inline constexpr QLatin1StringView favorites{"__favorites"};
inline constexpr QLatin1StringView keepWatching{"__continue"};
}  // namespace catalog_filter

// What the grid shows: the sidebar entry, the header search and the library.
struct CatalogQuery {
    CatalogMode mode = CatalogMode::movies;
    QString filter{catalog_filter::all};
    QString query;  // trimmed
    QSet<QString> favoriteIds;
    QStringList keepWatchingIds;  // most recent first
};

// The items of `section` the entry and search let through, in the entry's
// order; films and series one copy per title. The lists share the items.
QList<CatalogItemPtr> filteredItems(CatalogRepository &repository, const CatalogSection &section,
                                    const CatalogQuery &query);

// Positions into `items` in the order `order`; ties keep the given order.
// Live in the default order stays as it is.
QList<int> sortedPositions(const CatalogRepository &repository, const QList<CatalogItemPtr> &items, CatalogMode mode,
                           SortOrder order);

// The items of `section` whose id is in `ids`, counted as the sidebar shows
// them: every copy for live, one per title otherwise.
int countOfIds(const CatalogSection &section, CatalogMode mode, const QSet<QString> &ids);

}  // namespace tovik
