#include "one_input.h"

#include "data/m3u_parser.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    const PlaylistTexts texts{QStringLiteral("Other"), QStringLiteral("Untitled")};
    parsePlaylistByKind(bytes, texts);
    // Chunks of a few bytes cut lines, characters and "\r\n" pairs everywhere.
    PlaylistBuffer chunks(bytes, 3);
    parsePlaylistByKind(chunks, texts);
}
