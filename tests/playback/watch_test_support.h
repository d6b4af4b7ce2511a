#pragma once

#include "playback/playback_types.h"

#include <chrono>

namespace tovik::test {

// The profile whose watch positions the player tests keep.
inline constexpr auto kProfile = "1";

inline MediaTime secondsOf(double s)
{
    return std::chrono::duration_cast<MediaTime>(std::chrono::duration<double>(s));
}

}  // namespace tovik::test
