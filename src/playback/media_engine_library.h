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

// The loaded engine library; only valid after loadMediaEngine succeeded.
QLibrary &mediaEngineLibrary();
bool mediaEngineLoaded();

// The console banner shown when no engine library could be loaded.
QString mediaEngineMissingBanner();

}  // namespace tovik
