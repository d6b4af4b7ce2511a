/*
 * Runs the application to its end, then searches the files under HOME for the password and folds
 * both results into one exit code: 0 only when the walk passed and nothing was found.
 */
#include "road_walk.h"

#include "app/startup.h"
#include "playback/media_engine_library.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tovik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

namespace tovik::walk {

int runWalk(int argc, char *argv[])
{
    const int walked = runApplication(argc, argv, defaultMediaEngineNames());
    // Searched after the application has returned, so what it writes while shutting down is
    // covered too.
    const QStringList leaks = filesHoldingThePassword(QDir::homePath());
    for (const QString &leak : leaks)
        std::printf("FAIL password in %s\n", qPrintable(leak));
    if (leaks.isEmpty())
        std::printf("PASS no file under HOME holds the password\n");
    return walked != 0 || !leaks.isEmpty() ? 1 : 0;
}

}  // namespace tovik::walk
