#pragma once

#include "data/catalog_model.h"

#include <QJsonObject>
#include <QString>

namespace tovik {

// The run time shown for a duration text: "-" for none; a text with ":", one
// that is not a whole number of seconds, or 0 and below as written; else
// hours and minutes, a rounded-up hour carried ("1 h", never "60 m").
QString runtimeText(const QString &duration);

// The rating in half stars, 0..10.
int ratingHalfSteps(const QString &rating);

// A copy of `item` with plot, cast, director, genre, release date, duration
// and rating taken from a provider's info object where it gives them.
CatalogItemPtr mergeInfo(const CatalogItem &item, const QJsonObject &info);

}  // namespace tovik
