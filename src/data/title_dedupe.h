#pragma once

#include "data/catalog_model.h"

#include <QList>
#include <QString>
#include <vector>

namespace tovik {

// The copies of one list grouped by title (titleKey of the name; for a name
// without one, the logo and stream id), with the score of each copy. Built
// once per list, it then picks one copy per title among any part of the list
// without computing a key again. Picks reuse one scratch table, so they run
// on one thread at a time.
class TitleGroups {
public:
    TitleGroups() = default;
    // `foldedNames` holds normalizeForSearch of each item's name, in the same order.
    TitleGroups(const QList<CatalogItemPtr> &items, const QList<QString> &foldedNames);

    // `positions` ascending: per title the copy with the highest copyScore (the
    // first on a tie), in the order in which the titles first appear.
    QList<int> pick(QList<int> positions) const;
    // The same over `count` positions in place; gives the number kept.
    qsizetype pickInPlace(int *positions, qsizetype count) const;

private:
    QList<int> m_group;
    QList<qint64> m_score;
    int m_groupCount = 0;
    mutable std::vector<int> m_slotOfGroup;  // -1 between picks
};

// One copy per title, in the order in which the titles first appear.
QList<CatalogItemPtr> dedupeByTitle(const QList<CatalogItemPtr> &items);

}  // namespace tovik
