#pragma once

#include <QString>

namespace tovik {

// The icons of the player screens and the multi-view, by name (for example
// "back10", "nextEpisode", "volumeHigh"), drawn in the ambient icon colour;
// the empty text for an unknown name. "back" and "forward" take the step in
// seconds ("forward30").
QString playerIcon(const QString &name);

}  // namespace tovik
