#pragma once

#include <QLatin1StringView>

namespace tovik::settings_route {
// The route names of the settings pages, as the application registers them.
inline constexpr QLatin1StringView hub{"settings"};
inline constexpr QLatin1StringView general{"settingsGeneral"};
inline constexpr QLatin1StringView appearance{"settingsAppearance"};
inline constexpr QLatin1StringView streamFormat{"settingsStreamFormat"};
inline constexpr QLatin1StringView language{"settingsLanguage"};
inline constexpr QLatin1StringView player{"settingsPlayer"};
inline constexpr QLatin1StringView clock{"settingsClock"};
inline constexpr QLatin1StringView automation{"settingsAutomation"};
}  // namespace tovik::settings_route
