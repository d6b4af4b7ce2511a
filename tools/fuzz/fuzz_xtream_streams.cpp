#include "one_input.h"

#include "data/xtream_parsing.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    // The first byte picks the mode, so one corpus covers channels, films and series.
    const auto mode = CatalogMode(bytes.isEmpty() ? 0 : quint8(bytes[0]) % 3);
    const StreamJob job{mode, QStringLiteral("http://srv:8080/live/user/pass/"), QStringLiteral("ts"),
                        QStringLiteral("mkv")};
    parseStreamsAnswer(bytes.mid(1), job);
}
