#include "scenarios.h"

#include "data/xmltv_parser.h"

#include <QDateTime>

namespace tovik::bench {

Measurement guideParse(const QStringList &args)
{
    Stopwatch clock;
    const QString text = QString::fromUtf8(readWholeFile(args.at(0)));
    const ParsedGuide guide = parseXmltv(text, QDateTime::currentDateTime());
    qint64 programmes = 0;
    for (const ProgrammeList &list : guide.byChannelId)
        programmes += list.size();
    return Measurement{programmes, clock.elapsedMs(), {}};
}

}  // namespace tovik::bench
