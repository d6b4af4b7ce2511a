/*
 * Flattens parsed playlist sections into text lines, so two parses can be compared as plain string
 * lists.
 */
#pragma once

#include "data/catalog_model.h"
#include "data/m3u_parser.h"

#include <QStringList>

namespace tovik::test {

// Every field the parser sets, of every category and item of the sections.
inline QStringList described(const PlaylistSections &sections)
{
    QStringList lines;
    // Everything is taken in the container's own order, so a changed order shows as a difference.
    // A section without categories or items still gives its mode line.
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        lines << catalogModeName(it.key());
        // A category with id 1, name One and count 2 becomes "1|One|2".
        for (const Category &category : it->categories)
            lines << QStringList{category.id, category.name, QString::number(category.count)}.join(u'|');
        for (const CatalogItemPtr &item : it->items)
            lines << QStringList{item->id(),
                                 item->name(),
                                 item->url(),
                                 catalogTypeName(item->type()),
                                 QString::number(item->number()),
                                 item->logo(),
                                 item->categoryId(),
                                 item->categoryName()}
                         .join(u'|');
    }
    return lines;
}

}  // namespace tovik::test
