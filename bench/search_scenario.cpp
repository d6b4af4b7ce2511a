/*
 * Times catalogue searches over a playlist, one query after another, once all three sections have
 * loaded. Loading stays outside the stopwatch, and a section that fails to load ends the scenario
 * through waitFor.
 */
#include "scenarios.h"

#ifdef TOVIK_BENCH_HAS_SEARCH

#include "data/catalog_repository.h"

#include <QTemporaryDir>
#include <algorithm>

namespace tovik::bench {

Measurement catalogSearch(const QStringList &args)
{
    const QStringList queries = QString::fromUtf8(readWholeFile(args.at(1))).split(u'\n', Qt::SkipEmptyParts);
    if (queries.isEmpty())
        throw BenchError("no queries in " + args.at(1).toStdString());
    // The repository also writes its disk cache; keep that out of the real data home.
    const QTemporaryDir home;
    // Set before the repository is constructed; the folder is declared first, so it also outlives
    // the repository.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());

    Profile profile;
    profile.id = QStringLiteral("bench");
    profile.name = QStringLiteral("bench");
    profile.kind = ProfileKind::m3uFile;
    profile.m3uPath = args.at(0);
    CatalogRepository repository(profile);
    qint64 items = 0;
    for (const CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series})
        items += waitFor(repository.loadSection(mode)).items.size();

    QList<double> times;
    Stopwatch total;
    for (const QString &query : queries) {
        Stopwatch clock;
        repository.searchCatalog(query);
        times.append(clock.elapsedMs());
    }
    const double ms = total.elapsedMs();
    repository.disposeRepository();
    const double first = times.takeFirst();
    // With a single query its time is put back, so median and worst equal the first.
    if (times.isEmpty())
        times.append(first);
    std::sort(times.begin(), times.end());
    // Times of 40, 9, 2, 5 and 3 ms give first 40, then 2, 3, 5, 9 sorted: median (3 + 5) / 2 = 4
    // and worst 9.
    const double median = times.size() % 2 ? times.at(times.size() / 2)
                                           : (times.at(times.size() / 2 - 1) + times.at(times.size() / 2)) / 2;
    return Measurement{items, ms, {{"median_ms", median}, {"worst_ms", times.last()}, {"first_ms", first}}};
}

}  // namespace tovik::bench

#endif
