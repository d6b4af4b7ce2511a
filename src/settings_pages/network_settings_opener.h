#pragma once

#include <QString>
#include <QStringList>

namespace tovik {

// The desktop's own network settings: the program and its arguments, or an
// empty program where this system has none.
struct SystemCommand {
    QString program;
    QStringList arguments;
};
SystemCommand networkSettingsCommand();

// Starts it without waiting; false when there is none or it could not start.
bool openNetworkSettings();

}  // namespace tovik
