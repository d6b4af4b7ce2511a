#pragma once

#include <QString>

namespace tovik {

// The user's application-support folder (created on first use). Tests set
// XDG_DATA_HOME or call QStandardPaths::setTestModeEnabled before using it.
QString appSupportFolder();
QString appSupportPath(const QString &name);

}  // namespace tovik
