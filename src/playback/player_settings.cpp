#include "playback/player_settings.h"

#include "core/settings_service.h"
#include "playback/media_player.h"

namespace tovik {

PlayerOptions playerOptionsFromSettings()
{
    PlayerOptions options;
    options.bufferBytes = SettingsService::instance().playerBufferBytes();
    return options;
}

VideoFit readDefaultFit()
{
    return videoFitFromText(SettingsService::instance().stringValue(setting::defaultFit));
}

std::unique_ptr<MediaPlayer> createMediaPlayer()
{
    return std::make_unique<MediaPlayer>(playerOptionsFromSettings());
}

bool hardwareAccelerationSetting()
{
    return SettingsService::instance().boolValue(setting::hardwareAcceleration);
}

}  // namespace tovik
