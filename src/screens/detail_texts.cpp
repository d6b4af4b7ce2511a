/*
 * Turns a provider's loosely typed details into what the detail page shows: a run time text, a
 * rating in half stars and a copy of the item with new details. The functions keep no state and
 * depend only on their arguments and the translations.
 */
#include "screens/detail_texts.h"

#include "core/json_text.h"
#include "core/translator.h"
#include "data/catalog_keys.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace tovik {

namespace {

std::optional<QString> firstOf(const QJsonObject &info, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = info.value(QLatin1String(key));
        // A key that is present but null counts as absent, so the next one is tried; an empty text
        // is a value and ends the search.
        if (!value.isNull() && !value.isUndefined())
            return jsonValueText(value);
    }
    return std::nullopt;
}

}  // namespace

QString runtimeText(const QString &duration)
{
    if (duration.isEmpty())
        return QStringLiteral("-");
    if (duration.contains(QLatin1Char(':')))
        return duration;
    bool whole = false;
    const qint64 seconds = duration.toLongLong(&whole);
    if (!whole || seconds <= 0)
        return duration;
    qint64 hours = seconds / 3600;
    qint64 minutes = std::llround(double(seconds % 3600) / 60.0);
    // Rounding can reach a full hour: 7180 seconds are 1 hour and 59.67 minutes, which round to 60
    // and are carried, giving 2 hours.
    if (minutes == 60) {
        ++hours;
        minutes = 0;
    }
    if (hours < 1)
        return trArgs(QStringLiteral("detail_0_m"), {minutes});
    if (minutes == 0)
        return trArgs(QStringLiteral("detail_0_h"), {hours});
    return trArgs(QStringLiteral("detail_0_h_1_m"), {hours, minutes});
}

int ratingHalfSteps(const QString &rating)
{
    // A rating of 3.7 out of five doubles to 7.4 and gives 7 half stars.
    return int(std::clamp<long long>(std::llround(ratingOutOfFive(rating) * 2), 0, 10));
}

CatalogItemPtr mergeInfo(const CatalogItem &item, const QJsonObject &info)
{
    CatalogItemChanges changes;
    changes.plot = firstOf(info, {"plot", "description"});
    changes.cast = firstOf(info, {"cast"});
    changes.director = firstOf(info, {"director"});
    changes.genre = firstOf(info, {"genre"});
    changes.releaseDate = firstOf(info, {"releasedate", "releaseDate"});
    changes.duration = firstOf(info, {"duration"});
    changes.rating = firstOf(info, {"rating"});
    return item.copyWith(changes);
}

}  // namespace tovik
