#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace tovik {

// A value of the provider's answer as text; "" for none.
QString jsonTextForm(const QJsonValue &value);

// Unix seconds of a time field that is present and above 0, as local time.
std::optional<QDateTime> localTimeOf(std::optional<qint64> seconds);
// "Mon D, YYYY" in the current language; "Unknown" without a time.
QString dateText(const std::optional<QDateTime> &at);
// Whole days from `today` to the expiry's local date: "Expired", "Ends
// today", "N days", or "Unknown" without a time.
QString daysLeftText(std::optional<qint64> expirySeconds, const QDate &today);

// The provider's status word as shown; a missing one counts as active.
QString subscriptionStatusText(const QJsonValue &status);
bool isActiveStatusText(const QString &shown);

}  // namespace tovik
