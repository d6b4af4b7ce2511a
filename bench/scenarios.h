#pragma once

#include "measurement.h"

#include <QStringList>

// Each scenario does its work once and reports it. Setup that is not part of
// the measured work (building input sections) happens before the stopwatch starts.
namespace tovik::bench {

// The floor: read the file and count its lines with memchr.
Measurement readAndCountLines(const QStringList &args);
// The floor for JSON: simdjson's own parse of the file, nothing built from it.
Measurement bareJsonParse(const QStringList &args);

Measurement playlistParse(const QStringList &args);

// A checkout without the guide parser or the guide generator builds without the guide scenario.
#if __has_include("data/xmltv_parser.h") && __has_include("guide_generator.h")
#define TOVIK_BENCH_HAS_GUIDE 1
Measurement guideParse(const QStringList &args);
#endif

Measurement xtreamLoad(const QStringList &args);
Measurement cacheWrite(const QStringList &args);
Measurement cacheRead(const QStringList &args);

}  // namespace tovik::bench
