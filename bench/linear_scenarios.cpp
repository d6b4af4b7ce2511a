#include "scenarios.h"

#include "data/m3u_parser.h"
#include "data/xtream_parsing.h"

#include <QJsonObject>

namespace tovik::bench {

Measurement sharedTvgIdPlaylist(const QStringList &args)
{
    const int count = positiveCount(args.at(0));
    QByteArray text = "#EXTM3U\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i);
        text += "#EXTINF:-1 tvg-id=\"same.tv\" group-title=\"News\",Channel " + number + "\nhttp://h/live/" + number
            + ".ts\n";
    }
    const PlaylistTexts texts = PlaylistTexts::current();
    Stopwatch clock;
    const CatalogSection live = parsePlaylistByKind(text, texts).value(CatalogMode::live);
    return Measurement{live.items.size(), clock.elapsedMs(), {}};
}

Measurement manyKeyObject(const QStringList &args)
{
    const int count = positiveCount(args.at(0));
    QByteArray body = "{";
    for (int i = 0; i < count; ++i)
        body += (i ? ",\"k" : "\"k") + QByteArray::number(count - i) + "\":" + QByteArray::number(i);
    body += '}';
    Stopwatch clock;
    const QJsonValue value = decodeJsonAnswer(body);
    return Measurement{value.toObject().size(), clock.elapsedMs(), {}};
}

}  // namespace tovik::bench
