#include "scenarios.h"

#include "data/xmltv_parser.h"

#include <QDateTime>
#include <QFile>

namespace tovik::bench {

// The guide file read in chunks straight into the reader, as a download is.
Measurement guideParse(const QStringList &args)
{
    constexpr qint64 kChunkBytes = 1 << 20;
    Stopwatch clock;
    QFile file(args.at(0));
    if (!file.open(QIODevice::ReadOnly))
        throw BenchError("cannot read " + args.at(0).toStdString());
    XmltvReader reader;
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (qint64 got; (got = file.read(chunk.data(), kChunkBytes)) > 0;)
        reader.feed(QByteArrayView(chunk.constData(), got));
    if (file.error() != QFile::NoError)
        throw BenchError("cannot read " + args.at(0).toStdString());
    const ParsedGuide guide = reader.finish(QDateTime::currentDateTime());
    qint64 programmes = 0;
    for (const ProgrammeList &list : guide.byChannelId)
        programmes += list.size();
    return Measurement{programmes, clock.elapsedMs(), {}};
}

}  // namespace tovik::bench
