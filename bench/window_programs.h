#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace tovik::bench {

// One fresh process of `program` (a window program built beside tovik-bench), with its data
// and settings in a folder of its own (a first start) or in `dataHome` when given, and its
// caches in `cache`; the steady clock's time just before the spawn goes to it in
// TOVIK_BENCH_SPAWNED_NS. Its last line of output, which must hold `key`.
QJsonObject windowProgramLine(const QString &program, const QStringList &args, const QString &cache, const char *key,
                              const QString &dataHome = {});

double median(std::vector<double> values);

}  // namespace tovik::bench
