#pragma once

#include "data/catalog_model.h"

#include <QString>
#include <optional>

// Keys by which items of one title are told apart and ordered.
namespace tovik {

// The name without accents, bracket groups and quality or language words, as
// lower-case words of a-z and 0-9 joined by single spaces.
QString titleKey(const QString &name);
// titleKey of a name already in search form (normalizeForSearch).
QString titleKeyOfFolded(const QString &foldedName);

// A provider rating on a 0-5 scale: "8,4" is 4.2, "12" is 5; unreadable, not a
// number or not above 0 is 0.
double ratingOutOfFive(const QString &rating);

// Which copy of a title to keep: the newest `added` wins; picture quality and
// rating only decide between copies added in the same second.
qint64 copyScore(const CatalogItem &item);

// Milliseconds since the epoch by which items sort by release: the release
// text as an ISO date or date-time ("25.12.2020" read as "2020-12-25"), else
// 1 January of the first year 19xx or 20xx in it; without a text, `added`.
std::optional<qint64> releaseSortKeyOf(const QString &releaseText, qint64 added);

}  // namespace tovik
