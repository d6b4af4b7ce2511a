#include "one_input.h"

#include "data/xmltv_parser.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    parseXmltv(bytes, QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
}
