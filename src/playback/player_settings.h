#pragma once

#include "playback/player_options.h"

#include <memory>

namespace tovik {

class MediaPlayer;

// The creation options with the buffer size of the `bufferSize` setting, read now.
PlayerOptions playerOptionsFromSettings();

// A player with the options of the settings at this moment; later changes of
// the settings do not reach it.
std::unique_ptr<MediaPlayer> createMediaPlayer();

}  // namespace tovik
