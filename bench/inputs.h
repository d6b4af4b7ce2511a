#pragma once

#include <QString>

namespace tovik::bench {

// Writes the benchmark's playlist.m3u (150,000 entries) and guide.xml (40 MiB, 100,000
// programmes) into the folder with the fake provider's generators; the same bytes every time.
void writeInputs(const QString &folder);

}  // namespace tovik::bench
