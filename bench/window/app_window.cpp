// The application exactly as its own main() starts it, with the first-frame watch linked in.

#include "app/startup.h"
#include "playback/media_engine_library.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tovik_AppPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_UiKitPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tovik_SettingsPagesPlugin)

int main(int argc, char *argv[])
{
    return tovik::runApplication(argc, argv, tovik::defaultMediaEngineNames());
}
