#include "one_input.h"

#include "data/sports_events.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    const QJsonValue data = QJsonDocument::fromJson(bytes).object().value(QLatin1String("data"));
    parseSportEvents(data.toArray(), QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
}
