#include "scenarios.h"
#include "window_programs.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>

namespace tovik::bench {

Measurement homeRows(const QStringList &args)
{
    const QString url = args.at(0);
    const int count = positiveCount(args.at(1));
    const int runs = positiveCount(args.at(2));
    const QString program = QCoreApplication::applicationDirPath() + QLatin1String("/window/tovik-bench-home-window");
    const QTemporaryDir cache;
    if (!cache.isValid())
        throw BenchError("cannot make a temporary folder");

    std::map<QByteArray, std::vector<double>> figures;
    const auto keep = [&](const char *prefix, const QJsonObject &line) {
        for (auto it = line.constBegin(); it != line.constEnd(); ++it)
            figures[QByteArray(prefix) + it.key().toUtf8()].push_back(it.value().toDouble());
    };
    // The first sign-in and start fill the shader caches and are not counted.
    for (int run = 0; run <= runs; ++run) {
        const QTemporaryDir home;
        if (!home.isValid())
            throw BenchError("cannot make a temporary folder");
        const QJsonObject signIn =
            windowProgramLine(program, {QStringLiteral("sign-in"), url}, cache.path(), "rows_ms", home.path());
        const QJsonObject start =
            windowProgramLine(program, {QStringLiteral("start")}, cache.path(), "rows_ms", home.path());
        if (run == 0)
            continue;
        keep("sign_in_", signIn);
        keep("start_", start);
    }
    Measurement measurement{count, median(figures["sign_in_rows_ms"]), {}};
    measurement.extra.append({"warm_ms", median(figures["start_rows_ms"])});
    for (const auto &[name, values] : figures)
        measurement.extra.append({name, median(values)});
    measurement.extra.append({"runs", double(runs)});
    return measurement;
}

}  // namespace tovik::bench
