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
// COUNT entries that all carry one tvg-id, and an object of COUNT keys in
// reverse order: inputs that once took quadratic time.
Measurement sharedTvgIdPlaylist(const QStringList &args);
Measurement manyKeyObject(const QStringList &args);

Measurement guideParse(const QStringList &args);

Measurement xtreamLoad(const QStringList &args);
Measurement cacheWrite(const QStringList &args);
Measurement cacheRead(const QStringList &args);
// The films of an account as the viewer's first load gets them: the provider's
// answers through the repository into its section, and the cache file written.
Measurement accountLoad(const QStringList &args);

// RUNS fresh processes each of the application and of a bare Qt Quick window of the
// application window's size, in turns: the median time from the spawn to the first frame
// of each (ms for the application, bare_ms), after one uncounted run of each that fills the
// shader caches. Needs a display.
Measurement firstFrame(const QStringList &args);

// The films grid scrolled by wheel and by Page Down and home idling with its two rails, in a
// window over the provider at URL with COUNT films, against bare Qt Quick windows of the same
// layout with plain cards, in turns, RUNS fresh processes each after one uncounted: the median
// frame times (ms: the grid by wheel; bare_*: the bare windows) and the memory of the screens.
// Needs a display.
Measurement screenFrames(const QStringList &args);

// The application's window signing in to the provider at URL (COUNT films) until home draws
// its rows of new films and series (ms, from the sign-in), then started again over the
// account and caches that left until the same (warm_ms, from the spawn); RUNS of each, in
// turns, after one uncounted; the medians, with when each section was stored. Needs a display.
Measurement homeRows(const QStringList &args);

// A checkout without the catalogue repository builds without the search scenario. Loads the
// playlist, then times each query (one a line); ms is the time of all queries,
// the median leaves out the first query, whose time is given apart.
#if __has_include("data/catalog_repository.h")
#define TOVIK_BENCH_HAS_SEARCH 1
Measurement catalogSearch(const QStringList &args);
#endif

// COUNT films from the fake provider in the catalogue grid: the first index,
// a category, a query typed key by key, and two sorts.
#if __has_include("screens/catalog_screen_state.h")
#define TOVIK_BENCH_HAS_GRID 1
Measurement catalogGrid(const QStringList &args);
// COUNT films of distinct titles in the grid's "All": a query typed key by key,
// each key in its own turn of the event loop, then erased; the median and worst
// key and the longest time the event loop did not turn.
Measurement catalogTyping(const QStringList &args);
// The films answer streamed one chunk per entry and loaded into the grid's
// "All": 150,000 films, or 25 films of 4 MiB texts ("hostile"); the longest
// time the event loop did not turn from the request to the grid shown.
Measurement loadingStall(const QStringList &args);
#endif

}  // namespace tovik::bench
