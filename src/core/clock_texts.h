#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace tovik {

// The home screen's clock and date, which the clock settings page previews.

// The translated short name of month 1 .. 12; "" for anything else.
QString monthName(int month);
// "09:07", or on the 12-hour dial "12:05" followed by a blank and am/pm.
QString clockText(QTime time, bool clock24);
// "dd.mm.yyyy" for the "numeric" style, else the translated month, day and year.
QString homeDateText(QDate date, const QString &dateFormat);

}  // namespace tovik
