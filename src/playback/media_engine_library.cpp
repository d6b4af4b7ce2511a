#include "playback/media_engine_library.h"

#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tovik {

namespace {
QLibrary &library()
{
    static QLibrary lib;
    return lib;
}
std::atomic<bool> g_loaded = false;
// A load on the start-up thread and a player's first call may overlap.
std::mutex g_loading;

bool tryLoad(const QString &name)
{
    library().setFileName(name);
    return library().load();
}
}  // namespace

QStringList defaultMediaEngineNames()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("libmpv-2.dll"), QStringLiteral("mpv-2.dll"), QStringLiteral("mpv-1.dll")};
#else
    return {QStringLiteral("libmpv.so.2"), QStringLiteral("libmpv.so.1")};
#endif
}

bool loadMediaEngine(const QStringList &names)
{
    const std::lock_guard lock(g_loading);
    if (g_loaded)
        return true;
    const QString fromEnvironment = qEnvironmentVariable("LIBMPV_LIBRARY_PATH");
    if (!fromEnvironment.isEmpty() && tryLoad(fromEnvironment))
        return g_loaded = true;
    for (const QString &name : names) {
        if (tryLoad(name))
            return g_loaded = true;
    }
    return false;
}

std::future<bool> loadMediaEngineInBackground(const QStringList &names)
{
    return std::async(std::launch::async, [names] { return loadMediaEngine(names); });
}

std::future<bool> probeMediaEngine(const QStringList &names)
{
#ifdef Q_OS_UNIX
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(loadMediaEngine(names) ? 0 : 1);
    if (child > 0) {
        return std::async(std::launch::deferred, [child] {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0) {
                if (errno != EINTR)
                    return false;
            }
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        });
    }
#endif
    return loadMediaEngineInBackground(names);
}

QLibrary &mediaEngineLibrary()
{
    return library();
}
bool mediaEngineLoaded()
{
    return g_loaded;
}

QString mediaEngineMissingBanner()
{
    const QString rule(80, QLatin1Char('-'));
    return rule
        + QStringLiteral("\n"
                         "Tovik Player could not start: the media engine's required libraries\n"
                         "(libmpv) could not be located. Install libmpv, or set LIBMPV_LIBRARY_PATH\n"
                         "to the path of the library.\n")
        + rule + QLatin1Char('\n');
}

}  // namespace tovik
