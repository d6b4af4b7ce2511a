#pragma once

#include "data/catalog_model.h"

#include <QList>
#include <QMap>

namespace tovik {

class IndexedSection;
class ParentalFilter;

// Per mode, what the parental filter leaves of a section and of its
// deduplicated list, built once per filter revision. With the filter off the
// section's own views are handed out as they are.
class FilteredViews {
public:
    explicit FilteredViews(const ParentalFilter &filter) : m_filter(filter) {}

    CatalogSection section(CatalogMode mode, const IndexedSection &loaded);
    QList<CatalogItemPtr> dedupedItems(CatalogMode mode, const IndexedSection &loaded);
    // Call when a section is replaced.
    void clear();

private:
    template <typename View, typename Build>
    const View &memo(QMap<CatalogMode, View> &views, CatalogMode mode, Build build);

    const ParentalFilter &m_filter;
    QMap<CatalogMode, CatalogSection> m_sections;
    QMap<CatalogMode, QList<CatalogItemPtr>> m_lists;
    qint64 m_filterKey = -1;
};

}  // namespace tovik
