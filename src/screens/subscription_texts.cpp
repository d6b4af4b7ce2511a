/*
 * Words the fields of a provider's answer: times as a date or as days left, status words as
 * translated labels. Missing values travel as an empty text or an empty optional, and the wording
 * functions choose what to show for them.
 */
#include "screens/subscription_texts.h"

#include "core/json_text.h"
#include "core/translator.h"
#include "screens/home_texts.h"

namespace tovik {

QString jsonTextForm(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() ? QString() : jsonValueText(value);
}

std::optional<QDateTime> localTimeOf(std::optional<qint64> seconds)
{
    // Zero and negative seconds count as no time, so they read as unknown and not as a date around
    // 1970.
    if (!seconds || *seconds <= 0)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds).toLocalTime();
}

QString dateText(const std::optional<QDateTime> &at)
{
    if (!at)
        return tr(QStringLiteral("unknown"));
    const QDate date = at->date();
    return trArgs(QStringLiteral("expiry_0_1_2"), {monthName(date.month()), date.day(), date.year()});
}

QString daysLeftText(std::optional<qint64> expirySeconds, const QDate &today)
{
    const std::optional<QDateTime> expiry = localTimeOf(expirySeconds);
    if (!expiry)
        return tr(QStringLiteral("unknown"));
    // Both dates at midnight, so the difference is whole days.
    const qint64 days = today.daysTo(expiry->date());
    // With today the 10th, any hour of the 12th gives 2, the 10th gives 0 and the 9th gives -1. An
    // expiry earlier today therefore still reads as ending today.
    if (days < 0)
        return tr(QStringLiteral("common_expired"));
    if (days == 0)
        return tr(QStringLiteral("expiry_ends_today"));
    return trCount(QStringLiteral("common_0_days"), days);
}

QString subscriptionStatusText(const QJsonValue &status)
{
    const QString word = jsonTextForm(status).trimmed().toLower();
    if (word.isEmpty() || word == u"active")
        return tr(QStringLiteral("subscription_active"));
    if (word == u"expired")
        return tr(QStringLiteral("common_expired"));
    if (word == u"banned")
        return tr(QStringLiteral("subscription_banned"));
    if (word == u"disabled")
        return tr(QStringLiteral("subscription_disabled"));
    // Other words are shown untranslated with a capital: "TRIAL" was lowered to "trial" and
    // becomes "Trial".
    return word.left(1).toUpper() + word.mid(1);
}

bool isActiveStatusText(const QString &shown)
{
    // Compares translated texts, so `shown` must have been made in the language that is current
    // now.
    return shown == tr(QStringLiteral("subscription_active"));
}

}  // namespace tovik
