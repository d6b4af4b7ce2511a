#pragma once

#include "data/catalog_model.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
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

    // Groups a list an item at a time, in its order, so that its folded names
    // need not be held all at once.
    class Builder {
    public:
        explicit Builder(qsizetype expected = 0);
        // `foldedName` is normalizeForSearch of the item's name.
        void add(const CatalogItem &item, const QString &foldedName);
        TitleGroups finish();

    private:
        QHash<QString, int> m_keys;
        QList<int> m_group;
        QList<qint64> m_score;
    };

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

// The positions of the showcase of films or series: among the items with a logo, one copy per
// title, newest added first, then by number, at most `limit`. A title's kept copy is always
// among its newest (a second of `added` outweighs quality and rating in the copy score), so
// only the newest items need a title key. Nothing when two kept copies added in the same
// second share a number too: their order is that of the titles' first appearance in the
// whole list, which only the whole list's title groups tell.
std::optional<QList<int>> newestTitles(const QList<CatalogItemPtr> &items, qsizetype limit);

}  // namespace tovik
