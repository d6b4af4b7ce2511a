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
// Pages of the active account take its CatalogRepository as `repository`.
inline constexpr QLatin1StringView connection{"settingsConnection"};
inline constexpr QLatin1StringView guideCountry{"settingsGuideCountry"};
inline constexpr QLatin1StringView parentalControl{"settingsParentalControl"};
inline constexpr QLatin1StringView clearData{"settingsClearData"};
inline constexpr QLatin1StringView feedback{"settingsFeedback"};
inline constexpr QLatin1StringView about{"settingsAbout"};
inline constexpr QLatin1StringView openSourceComponents{"settingsOpenSourceComponents"};
inline constexpr QLatin1StringView licenceTexts{"settingsLicenceTexts"};
inline constexpr QLatin1StringView privacy{"settingsPrivacy"};
inline constexpr QLatin1StringView terms{"settingsTerms"};
// A page of the browsing screens the hub opens by name: the account's subscription.
inline constexpr QLatin1StringView subscription{"subscription"};
}  // namespace tovik::settings_route
