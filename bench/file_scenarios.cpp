#include "scenarios.h"

#include "data/playlist_source.h"

namespace tovik::bench {

Measurement playlistParse(const QStringList &args)
{
    Stopwatch clock;
    // Read and parsed in one job on a worker, as the repository reads a playlist file.
    const PlaylistSections sections = waitFor(readPlaylistFile(args.at(0)));
    qint64 items = 0;
    for (const CatalogSection &section : sections)
        items += section.items.size();
    return Measurement{items, clock.elapsedMs(), {}};
}

}  // namespace tovik::bench
