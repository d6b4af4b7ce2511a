#pragma once

#include <QString>

namespace tovik {

// The operating system's name ("Windows", "macOS", "Linux", ...).
QString systemName();
// Its version text as the platform reports it, with the kernel's.
QString systemVersionText();

// The running application's version and build number; empty when unknown.
QString appVersionText();
QString appBuildText();

}  // namespace tovik
