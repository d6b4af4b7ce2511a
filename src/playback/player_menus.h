#pragma once

#include "playback/option_set.h"
#include "playback/player_options.h"

#include <optional>

namespace tovik {

// The picture fits offered in the settings menu, the state's fit marked.
OptionSet fitOptionSet(VideoFit fit);

// The speeds offered in the settings menu; the selected value is the text of
// the given speed, so a speed outside the list marks no row.
OptionSet speedOptionSet(double speed);

// A speed as its shortest decimal text with a fraction: 1 -> "1.0", 1.25 -> "1.25".
QString speedText(double speed);

// A menu's speed value read back, or none when the text is not a number.
std::optional<double> parseSpeed(const QString &text);

}  // namespace tovik
