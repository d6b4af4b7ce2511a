#include "one_input.h"

#include "data/xtream_parsing.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    parseCategoriesAnswer(bytes);
}
