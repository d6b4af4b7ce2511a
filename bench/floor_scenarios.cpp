#include "scenarios.h"

#include <cstring>
#include <fcntl.h>
#include <simdjson.h>
#include <unistd.h>
#include <vector>

namespace tovik::bench {

Measurement readAndCountLines(const QStringList &args)
{
    Stopwatch clock;
    const int fd = ::open(args.at(0).toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0)
        throw BenchError("cannot open " + args.at(0).toStdString());
    std::vector<char> buffer(1 << 20);
    qint64 lines = 0;
    ssize_t got = 0;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
        const char *at = buffer.data();
        const char *end = at + got;
        while ((at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at))))) {
            ++lines;
            ++at;
        }
    }
    ::close(fd);
    if (got < 0)
        throw BenchError("cannot read " + args.at(0).toStdString());
    return Measurement{lines, clock.elapsedMs(), {}};
}

Measurement bareJsonParse(const QStringList &args)
{
    const QByteArray bytes = readWholeFile(args.at(0));
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    simdjson::dom::parser parser;

    Stopwatch clock;
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS)
        throw BenchError("not JSON: " + args.at(0).toStdString());
    simdjson::dom::array list;
    const qint64 items = root.get_array().get(list) == simdjson::SUCCESS ? qint64(list.size()) : 0;
    return Measurement{items, clock.elapsedMs(), {}};
}

}  // namespace tovik::bench
