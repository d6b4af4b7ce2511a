#pragma once

#include "data/sports_events.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QTime>

namespace tovik {

// The translated name of month 1 .. 12; "" for anything else.
QString monthName(int month);
// "09:07", or on the 12-hour dial "12:05" followed by a blank and am/pm.
QString clockText(QTime time, bool clock24);
// "dd.mm.yyyy" for the "numeric" style, else the translated month, day and year.
QString homeDateText(QDate date, const QString &dateFormat);

// The texts of a match card.
QString matchTitle(const SportEvent &event);
QString matchSubtitle(const SportEvent &event);
QString matchTimeText(const SportEvent &event);
QString matchDateText(const SportEvent &event, const QString &dateFormat);
QString matchChannelsText(const SportEvent &event);
// The stripe colour of a kind of sport.
QColor sportColor(const QString &sport);

}  // namespace tovik
