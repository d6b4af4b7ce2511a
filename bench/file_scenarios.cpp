#include "scenarios.h"

#include "data/m3u_parser.h"
#include "data/playlist_source.h"

namespace tovik::bench {

Measurement playlistParse(const QStringList &args)
{
    Stopwatch clock;
    const QString text = waitFor(readPlaylistFile(args.at(0)));
    const PlaylistSections sections = waitFor(parsePlaylistInBackground(text));
    qint64 items = 0;
    for (const CatalogSection &section : sections)
        items += section.items.size();
    return Measurement{items, clock.elapsedMs(), {}};
}

}  // namespace tovik::bench
