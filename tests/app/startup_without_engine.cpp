/*
 * Runs the application's start-up with one made-up engine library name, so no media engine loads.
 */
#include "app/startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tovik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)

int main(int argc, char *argv[])
{
    return tovik::runApplication(argc, argv, {QStringLiteral("libmpv-not-installed.so.9")});
}
