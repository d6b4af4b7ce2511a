/*
 * Caches the filtered section and item list of each mode and drops both caches together once the
 * filter's revision key changes.
 */
#include "data/filtered_views.h"

#include "data/indexed_section.h"
#include "data/parental_filter.h"

namespace tovik {

template <typename View, typename Build>
const View &FilteredViews::memo(QMap<CatalogMode, View> &views, CatalogMode mode, Build build)
{
    const qint64 key = m_filter.filterRevisionKey();
    // The maps are keyed by mode alone, so a replaced section goes unnoticed here until clear() is
    // called.
    if (key != m_filterKey) {
        clear();
        m_filterKey = key;
    }
    auto found = views.constFind(mode);
    if (found == views.cend())
        found = views.insert(mode, build());
    // The reference points into the map; callers copy it before a later clear can drop it.
    return *found;
}

CatalogSection FilteredViews::section(CatalogMode mode, const IndexedSection &loaded)
{
    if (!m_filter.parentalFilterActive())
        return loaded.section();
    return memo(m_sections, mode, [&] { return m_filter.visibleSection(loaded.section()); });
}

QList<CatalogItemPtr> FilteredViews::dedupedItems(CatalogMode mode, const IndexedSection &loaded)
{
    if (!m_filter.parentalFilterActive())
        return loaded.dedupedItems();
    return memo(m_lists, mode, [&] { return m_filter.visibleItems(loaded.dedupedItems()); });
}

void FilteredViews::clear()
{
    m_sections.clear();
    m_lists.clear();
}

}  // namespace tovik
