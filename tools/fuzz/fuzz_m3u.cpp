#include "one_input.h"

#include "data/m3u_parser.h"
#include "data/playlist_source.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    parsePlaylistByKind(decodePlaylistBytes(bytes), PlaylistTexts{QStringLiteral("Other"), QStringLiteral("Untitled")});
}
