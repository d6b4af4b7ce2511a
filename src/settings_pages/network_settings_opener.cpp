/*
 * Picks the command for the system's network panel and starts it detached; Windows and macOS have
 * a fixed command, other systems take the first panel found installed.
 */
#include "settings_pages/network_settings_opener.h"

#include <QProcess>
#include <QStandardPaths>

namespace tovik {

SystemCommand networkSettingsCommand()
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("cmd"),
            {QStringLiteral("/c"), QStringLiteral("start"), QString(), QStringLiteral("ms-settings:network")}};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("open"), {QStringLiteral("x-apple.systempreferences:com.apple.preference.network")}};
#else
    // The desktops' own panels, in the order they are tried.
    const QList<SystemCommand> panels = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("network")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_networkmanagement")}},
        {QStringLiteral("nm-connection-editor"), {}},
    };
    for (const SystemCommand &panel : panels) {
        // Searches PATH and gives an absolute path, or an empty string when the program is absent,
        // so a missing panel passes the turn to the next.
        const QString path = QStandardPaths::findExecutable(panel.program);
        if (!path.isEmpty())
            return {path, panel.arguments};
    }
    return {};
#endif
}

bool openNetworkSettings()
{
    const SystemCommand command = networkSettingsCommand();
    // True means the process started, not that a panel appeared.
    return !command.program.isEmpty() && QProcess::startDetached(command.program, command.arguments);
}

}  // namespace tovik
