#include "one_input.h"

#include "data/short_epg.h"
#include "data/xtream_parsing.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    parseShortEpg(decodeJsonAnswer(bytes));
}
