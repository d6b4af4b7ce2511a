#pragma once

#include "core/clock_texts.h"
#include "data/sports_events.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QTime>

namespace tovik {

// The texts of a match card.
QString matchTitle(const SportEvent &event);
QString matchSubtitle(const SportEvent &event);
QString matchTimeText(const SportEvent &event);
QString matchDateText(const SportEvent &event, const QString &dateFormat);
QString matchChannelsText(const SportEvent &event);
// The stripe colour of a kind of sport.
QColor sportColor(const QString &sport);

}  // namespace tovik
