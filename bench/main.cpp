// Runs one benchmark scenario through the application's own code and prints one JSON line.

#include "core/errors.h"
#include "inputs.h"
#include "scenarios.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

namespace {

using namespace tovik::bench;

constexpr int kRuns = 3;

struct Scenario {
    const char *name;
    const char *arguments;
    Measurement (*run)(const QStringList &args);
    bool inOneProcess = true;  // false: each of its runs is a fresh process already, none is warm
};

const Scenario kScenarios[] = {
    {"lines", "FILE", &readAndCountLines},
    {"simdjson", "FILE", &bareJsonParse},
    {"m3u", "FILE", &playlistParse},
    {"shared-tvg-id", "COUNT", &sharedTvgIdPlaylist},
    {"many-keys", "COUNT", &manyKeyObject},
    {"xmltv", "FILE", &guideParse},
    {"xtream", "URL USER PASS MODE", &xtreamLoad},
    {"cache-write", "DATA_HOME ITEMS", &cacheWrite},
    {"cache-read", "DATA_HOME", &cacheRead},
    {"account-load", "URL USER PASS", &accountLoad},
    {"first-frame", "RUNS", &firstFrame, false},
    {"screen-frames", "URL COUNT RUNS", &screenFrames, false},
    {"home-rows", "URL COUNT RUNS", &homeRows, false},
#ifdef TOVIK_BENCH_HAS_SEARCH
    {"search", "FILE QUERIES", &catalogSearch},
#endif
#ifdef TOVIK_BENCH_HAS_GRID
    {"grid", "COUNT", &catalogGrid},
    {"typing", "COUNT", &catalogTyping},
    {"loading-stall", "ANSWER", &loadingStall},
#endif
};

qsizetype argumentCount(const Scenario &scenario)
{
    return QString::fromLatin1(scenario.arguments).split(u' ', Qt::SkipEmptyParts).size();
}

void printUsage()
{
    std::fputs("Usage: tovik-bench SCENARIO ARGUMENTS...\n"
               "       tovik-bench --list          the scenarios of this build\n"
               "       tovik-bench --inputs DIR    write the playlist and guide inputs\n",
               stderr);
    for (const Scenario &scenario : kScenarios)
        std::fprintf(stderr, "  tovik-bench %s %s\n", scenario.name, scenario.arguments);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1StringView("--list")) {
        for (const Scenario &scenario : kScenarios)
            std::printf("%s\n", scenario.name);
        return 0;
    }
    try {
        if (args.value(0) == QLatin1StringView("--inputs") && args.size() == 2) {
            writeInputs(args.at(1));
            return 0;
        }
        const auto found = std::find_if(std::begin(kScenarios), std::end(kScenarios),
                                        [&](const Scenario &s) { return args.value(0) == QLatin1StringView(s.name); });
        if (found == std::end(kScenarios) || args.size() - 1 != argumentCount(*found)) {
            printUsage();
            return 2;
        }
        // The first run is the cold figure of a fresh process; the third, the warm one.
        const double idle = residentMib();
        Measurement cold = found->run(args.mid(1));
        const double coldPeak = peakRssMib();
        if (found->inOneProcess) {
            Measurement warm;
            for (int run = 1; run < kRuns; ++run)
                warm = found->run(args.mid(1));
            cold.extra.append({"warm_ms", warm.ms});
            for (const ExtraFigure &figure : std::as_const(warm.extra))
                cold.extra.append({"warm_" + figure.name, figure.value});
        }
        cold.extra.append({"idle_rss_mib", idle});
        std::printf("%s\n", jsonLine(args.at(0), cold, coldPeak).constData());
        return 0;
    } catch (const tovik::AppError &e) {
        std::fprintf(stderr, "tovik-bench %s: %s: %s\n", qPrintable(args.value(0)), e.what(), qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tovik-bench %s: %s\n", qPrintable(args.value(0)), e.what());
        return 1;
    }
}
