#pragma once

#include "playback/player_options.h"

#include <memory>

namespace tovik {

class MediaPlayer;

// The creation options with the buffer size of the `bufferSize` setting, read now.
PlayerOptions playerOptionsFromSettings();

// The picture fit of the `defaultFit` setting.
VideoFit readDefaultFit();

// A player with the options of the settings at this moment; later changes of
// the settings do not reach it.
std::unique_ptr<MediaPlayer> createMediaPlayer();

// The `hardwareAcceleration` setting, read when a player's surface is made.
bool hardwareAccelerationSetting();

}  // namespace tovik
