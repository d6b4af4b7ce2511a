#include "core/clock_texts.h"

#include "core/translator.h"

#include <array>

namespace tovik {

namespace {

QString paddedTwo(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString monthName(int month)
{
    static const std::array<const char *, 12> keys = {"expiry_jan",   "expiry_feb", "expiry_mar", "expiry_apr",
                                                      "expiry_may_2", "expiry_jun", "expiry_jul", "expiry_aug",
                                                      "expiry_sep",   "expiry_oct", "expiry_nov", "expiry_dec"};
    if (month < 1 || month > 12)
        return {};
    return tr(QLatin1String(keys[month - 1]));
}

QString clockText(QTime time, bool clock24)
{
    if (clock24)
        return paddedTwo(time.hour()) + u':' + paddedTwo(time.minute());
    const int dial = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(dial) + u':' + paddedTwo(time.minute()) + u' '
        + tr(time.hour() >= 12 ? QStringLiteral("home_pm") : QStringLiteral("home_am"));
}

QString homeDateText(QDate date, const QString &dateFormat)
{
    if (dateFormat == QLatin1String("numeric"))
        return paddedTwo(date.day()) + u'.' + paddedTwo(date.month()) + u'.' + QString::number(date.year());
    return trArgs(QStringLiteral("home_0_1_2"), {monthName(date.month()), paddedTwo(date.day()), date.year()});
}

}  // namespace tovik
