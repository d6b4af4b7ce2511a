import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The opening screen, full screen at start, the keep-watching list, list
// order and lengths, and the bottom dock.
SettingsPage {
    objectName: "generalSettings"
    title: L10n.tr("common_general")

    SettingsSection {
        title: L10n.tr("general_opening")
        SettingsChoiceGroup {
            title: L10n.tr("general_opening_screen")
            note: L10n.tr("general_which_screen_opens_once_signed")
            settingKey: "startScreen"
            options: [
                { value: "home", label: L10n.tr("home") },
                { value: "live", label: L10n.tr("live_tv") },
                { value: "movies", label: L10n.tr("movies") },
                { value: "series", label: L10n.tr("common_series") }
            ]
        }
        SettingsSwitchRow {
            title: L10n.tr("general_open_fullscreen")
            note: L10n.tr("general_window_fills_screen_as_soon")
            settingKey: "fullscreenOnStart"
        }
    }
    SettingsSection {
        title: L10n.tr("general_keep_watching")
        SettingsSwitchRow {
            title: L10n.tr("general_keep_row")
            note: L10n.tr("general_keep_watching_row_at_top")
            settingKey: "showContinueCategory"
        }
        SettingsChoiceGroup {
            title: L10n.tr("general_how_many_entries_keep_watching")
            note: L10n.tr("general_past_limit_oldest_entry_drops")
            settingKey: "continueLimit"
            options: [
                { value: "10", label: "10" },
                { value: "30", label: "30" },
                { value: "50", label: "50" },
                { value: "100", label: "100" }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("general_lists")
        note: L10n.tr("general_all_recently_added_keep_watching")
        SettingsSwitchRow {
            title: L10n.tr("general_reverse_category_order")
            note: L10n.tr("general_turns_provider_s_own_order")
            settingKey: "reverseCategories"
        }
        SettingsChoiceGroup {
            title: L10n.tr("general_recently_added_limit_films_series")
            note: L10n.tr("general_how_many_titles_recently_added")
            settingKey: "showcaseLimit"
            options: [
                { value: "10", label: "10" },
                { value: "20", label: "20" },
                { value: "30", label: "30" },
                { value: "50", label: "50" }
            ]
        }
        SettingsChoiceGroup {
            title: L10n.tr("general_recently_added_limit_live_tv")
            note: L10n.tr("general_how_many_events_today_s")
            settingKey: "matchLimit"
            options: [
                { value: "10", label: "10" },
                { value: "20", label: "20" },
                { value: "30", label: "30" },
                { value: "50", label: "50" }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("general_getting_around")
        note: L10n.tr("general_bar_along_bottom_home_screen")
        SettingsSwitchRow {
            title: L10n.tr("general_start_bar_showing")
            note: L10n.tr("general_off_screens_open_bar_tucked")
            settingKey: "dockVisible"
        }
    }
}
