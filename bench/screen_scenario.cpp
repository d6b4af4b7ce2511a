/*
 * Compares the application's films grid and home rails with bare windows of the same layout, by
 * starting both programs in rounds and collecting a JSON line from each. The application's window
 * runs first in each pair, because its line carries the geometry that the bare window's arguments
 * are built from. Samples gather by name in one map, and the result holds the median of each name.
 */
#include "scenarios.h"
#include "window_programs.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <map>

namespace tovik::bench {

namespace {

// Fixed notation with three decimals, so 1280 becomes 1280.000; a missing or non-numeric value
// becomes 0.000.
QString number(const QJsonValue &value)
{
    return QString::number(value.toDouble(), 'f', 3);
}

// The bare grid's arguments: the application grid's place and cells.
QStringList bareGridArguments(const QString &url, const QJsonObject &ours, int count)
{
    // The bare program reads its arguments by position: the eleven keys below land at 3 to 13 and
    // the count at 14, so their order must stay as it is there.
    QStringList args{QStringLiteral("grid"), url};
    for (const char *key : {"window_width", "window_height", "x", "y", "width", "height", "cell_width", "cell_height",
                            "tile_width", "left_margin", "bottom_margin"})
        args.append(number(ours.value(QLatin1String(key))));
    args.append(QString::number(count));
    return args;
}

// The bare rails' arguments: the application rails' places, speeds and item counts.
QStringList bareHomeArguments(const QString &url, const QJsonObject &ours)
{
    QStringList args{QStringLiteral("home"), url, number(ours.value(QLatin1String("window_width"))),
                     number(ours.value(QLatin1String("window_height"))), number(ours.value(QLatin1String("gap")))};
    // Each rail has to supply six figures: two rails then bring the bare program to the 18
    // arguments it insists on, its own name included.
    for (const QJsonValue &rail : ours.value(QLatin1String("rails")).toArray()) {
        for (const QJsonValue &figure : rail.toArray())
            args.append(number(figure));
    }
    return args;
}

}  // namespace

Measurement screenFrames(const QStringList &args)
{
    const QString url = args.at(0);
    const int count = positiveCount(args.at(1));
    const int runs = positiveCount(args.at(2));
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1String("/window/");
    const QString ours = folder + QLatin1String("tovik-bench-screen-window");
    const QString bare = folder + QLatin1String("tovik-bench-bare-screen-window");
    const QTemporaryDir cache;
    if (!cache.isValid())
        throw BenchError("cannot make a temporary folder");

    std::map<QByteArray, std::vector<double>> figures;
    // The prefix and key together name a series, as in bare_wheel_mean_ms. A key absent from the
    // line is recorded as 0.
    const auto keep = [&](const char *prefix, const QJsonObject &line, std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            figures[QByteArray(prefix) + key].push_back(line.value(QLatin1String(key)).toDouble());
    };
    // In turns, so a passing load on the machine falls on both alike; the first of each fills
    // the shader caches and is not counted.
    for (int run = 0; run <= runs; ++run) {
        const QJsonObject grid = windowProgramLine(ours, {QStringLiteral("grid"), url}, cache.path(), "wheel_mean_ms");
        const QJsonObject bareGrid =
            windowProgramLine(bare, bareGridArguments(url, grid, count), cache.path(), "wheel_mean_ms");
        const QJsonObject home = windowProgramLine(ours, {QStringLiteral("home"), url}, cache.path(), "idle_mean_ms");
        const QJsonObject bareHome =
            windowProgramLine(bare, bareHomeArguments(url, home), cache.path(), "idle_mean_ms");
        if (run == 0)
            continue;
        keep("", grid, {"wheel_mean_ms", "wheel_median_ms", "page_mean_ms", "page_median_ms"});
        keep("bare_", bareGrid, {"wheel_mean_ms", "wheel_median_ms", "page_mean_ms", "page_median_ms"});
        keep("", home, {"idle_mean_ms", "idle_median_ms"});
        keep("bare_", bareHome, {"idle_mean_ms", "idle_median_ms"});
        // Both application windows report memory under the same keys; without a prefix the samples
        // of grid and home would mix in one median.
        for (const auto &[prefix, line] : {std::pair{"grid_", grid}, std::pair{"home_", home}})
            keep(prefix, line,
                 {"idle_rss_mib", "idle_heap_in_use_mib", "loaded_peak_rss_mib", "loaded_rss_mib", "heap_in_use_mib",
                  "heap_kept_free_mib", "peak_rss_mib"});
    }
    Measurement measurement{count, median(figures["wheel_mean_ms"]), {}};
    // The map is sorted by key, so the extra figures come out in alphabetical order.
    for (const auto &[name, values] : figures)
        measurement.extra.append({name, median(values)});
    measurement.extra.append({"runs", double(runs)});
    return measurement;
}

}  // namespace tovik::bench
