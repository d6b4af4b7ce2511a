#include "scenarios.h"

#include "data/m3u_parser.h"
#include "data/xtream_parsing.h"

#include <QJsonObject>

namespace tovik::bench {

Measurement sharedTvgIdPlaylist(const QStringList &args)
{
    const int count = positiveCount(args.at(0));
    QString text = QStringLiteral("#EXTM3U\n");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("#EXTINF:-1 tvg-id=\"same.tv\" group-title=\"News\",Channel %1\nhttp://h/live/%1.ts\n").arg(i);
    Stopwatch clock;
    const CatalogSection section = parseM3u(text);
    return Measurement{section.items.size(), clock.elapsedMs(), {}};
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
