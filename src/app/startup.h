#pragma once

#include <QStringList>

namespace tovik {

// The whole start-up, in its fixed order, then the event loop. `engineNames`
// are the library names tried for the media engine after LIBMPV_LIBRARY_PATH.
int runApplication(int argc, char *argv[], const QStringList &engineNames);

}  // namespace tovik
