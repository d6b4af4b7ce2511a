/*
 * Builds a player from the settings at the moment of the call; options other than the buffer size
 * keep their initial values.
 */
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

std::unique_ptr<MediaPlayer> createMediaPlayer()
{
    return std::make_unique<MediaPlayer>(playerOptionsFromSettings());
}

}  // namespace tovik
