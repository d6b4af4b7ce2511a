import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The 24- or 12-hour clock and the date style of the home screen, previewed.
SettingsPage {
    id: page
    objectName: "clockSettings"
    title: L10n.tr("common_clock")

    ClockSettingsState {
        id: clock
        services: page.services
    }

    SettingsSection {
        title: L10n.tr("clock_preview")
        SettingsValueRow {
            objectName: "clockPreview"
            title: L10n.tr("clock_how_home_screen_shows")
            value: clock.preview
        }
    }
    SettingsSection {
        title: L10n.tr("clock_time")
        SettingsChoiceGroup {
            title: L10n.tr("clock_clock")
            settingKey: "clock24"
            options: [
                { value: "24", label: L10n.tr("clock_24_hour_20_45") },
                { value: "12", label: L10n.tr("clock_12_hour_8_45_pm") }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("clock_date")
        SettingsChoiceGroup {
            title: L10n.tr("clock_date_2")
            settingKey: "dateFormat"
            options: [
                { value: "short", label: L10n.tr("clock_month_aug_16_2026") },
                { value: "numeric", label: L10n.tr("clock_figures_16_08_2026") }
            ]
        }
    }
}
