#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <future>

namespace tovik {

// The names tried on the library search path after LIBMPV_LIBRARY_PATH.
QStringList defaultMediaEngineNames();

// Loads libmpv once per process: the path in LIBMPV_LIBRARY_PATH first, then
// `names` in order. False when none loads.
bool loadMediaEngine(const QStringList &names);

// loadMediaEngine on a thread of its own, so start-up can go on while the
// engine and its libraries load. Nothing may use the engine before the answer.
std::future<bool> loadMediaEngineInBackground(const QStringList &names);

// Whether loadMediaEngine(names) succeeds, answered by a child process that
// loads the engine, so that this process's dynamic loader stays free for its
// own libraries meanwhile; this process still has to load it to use it. The
// child is a fork: call it before any other thread starts. Where there is no
// fork, the answer is loadMediaEngineInBackground's, loading it here.
std::future<bool> probeMediaEngine(const QStringList &names);

// The loaded engine library; only valid after loadMediaEngine succeeded.
QLibrary &mediaEngineLibrary();
bool mediaEngineLoaded();

// The console banner shown when no engine library could be loaded.
QString mediaEngineMissingBanner();

}  // namespace tovik
