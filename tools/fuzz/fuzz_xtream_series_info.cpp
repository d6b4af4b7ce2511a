#include "one_input.h"

#include "data/xtream_client.h"
#include "data/xtream_parsing.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    Profile profile;
    profile.server = QStringLiteral("http://srv:8080");
    profile.username = QStringLiteral("user");
    profile.password = QStringLiteral("pass");
    CatalogItemFields series;
    series.id = QStringLiteral("series_1");
    series.name = QStringLiteral("Series");
    XtreamClient::parseEpisodes(profile, *makeItem(series), decodeJsonAnswer(bytes).toObject());
}
