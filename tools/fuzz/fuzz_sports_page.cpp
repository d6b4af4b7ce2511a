#include "one_input.h"

#include "data/sports_events.h"

#include <QJsonArray>

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    parseSportEvents(extractPageEvents(QString::fromUtf8(bytes)), QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
}
