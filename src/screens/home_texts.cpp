#include "screens/home_texts.h"

#include "core/translator.h"

#include <array>

namespace tovik {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString matchTitle(const SportEvent &event)
{
    if (!event.homeName.isEmpty() && !event.awayName.isEmpty())
        return event.homeName + QStringLiteral(" - ") + event.awayName;
    return event.name.isEmpty() ? event.league : event.name;
}

QString matchSubtitle(const SportEvent &event)
{
    if (!event.league.isEmpty() && event.league != matchTitle(event))
        return event.league;
    return event.sport;
}

QString matchTimeText(const SportEvent &event)
{
    const QTime time = event.start.time();
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

QString matchDateText(const SportEvent &event, const QString &dateFormat)
{
    const QDate date = event.start.date();
    const QString day = dateFormat == QLatin1String("numeric")
        ? twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.' + QString::number(date.year())
        : monthName(date.month()) + u' ' + twoDigits(date.day());
    return day + QStringLiteral(" · ") + matchTimeText(event);
}

QString matchChannelsText(const SportEvent &event)
{
    if (event.channels.isEmpty())
        return tr(QStringLiteral("live_match_not_broadcast"));
    return event.channels.join(QStringLiteral(" • "));
}

QColor sportColor(const QString &sport)
{
    // In the order of SportKind.
    static const std::array<QRgb, 15> colors = {0xFF22C55E, 0xFFB45309, 0xFFF97316, 0xFF3B82F6, 0xFF14B8A6,
                                                0xFFEAB308, 0xFFA855F7, 0xFFEF4444, 0xFF06B6D4, 0xFF0EA5E9,
                                                0xFFF43F5E, 0xFFD97706, 0xFFEC4899, 0xFF84CC16, 0xFF94A3B8};
    return QColor::fromRgba(colors[std::size_t(sportKindOf(sport))]);
}

}  // namespace tovik
