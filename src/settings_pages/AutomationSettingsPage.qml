import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// Which lists refresh by themselves and when, and two playback automations.
SettingsPage {
    id: page
    objectName: "automationSettings"
    title: L10n.tr("common_automation")
    subtitle: L10n.tr("common_changes_apply_at_once")

    AutomationSettingsState {
        id: automation
        services: page.services
    }

    SettingsSection {
        title: L10n.tr("automation_which_lists")
        note: L10n.tr("automation_list_turned_off_here_never")
        SettingsSwitchRow {
            title: L10n.tr("automation_refresh_live_automatically")
            settingKey: "autoRefreshLive"
        }
        SettingsSwitchRow {
            title: L10n.tr("automation_refresh_films_automatically")
            settingKey: "autoRefreshMovies"
        }
        SettingsSwitchRow {
            title: L10n.tr("automation_refresh_series_automatically")
            settingKey: "autoRefreshSeries"
        }
    }
    SettingsSection {
        title: L10n.tr("automation_when")
        note: L10n.tr("automation_clock_runs_while_app_closed")
        SettingsChoiceGroup {
            title: L10n.tr("automation_refresh_after")
            settingKey: "autoRefreshHours"
            options: [
                { value: "0", label: L10n.tr("automation_off_by_hand_only") },
                { value: "1", label: L10n.tr("automation_1_hour") },
                { value: "3", label: L10n.tr("automation_3_hours") },
                { value: "5", label: L10n.tr("automation_5_hours") },
                { value: "12", label: L10n.tr("automation_12_hours") },
                { value: "24", label: L10n.tr("automation_once_day") }
            ]
        }
        SettingsSwitchRow {
            title: L10n.tr("automation_refresh_at_every_opening")
            note: L10n.tr("automation_off_app_opens_at_once")
            settingKey: "refreshOnStart"
        }
        SettingsValueRow {
            objectName: "lastRefresh"
            title: L10n.tr("automation_last_refresh")
            value: automation.lastRefreshText
        }
    }
    SettingsSection {
        title: L10n.tr("automation_while_watching")
        SettingsSwitchRow {
            title: L10n.tr("automation_play_next_episode")
            note: L10n.tr("automation_at_end_episode_six_second")
            settingKey: "autoNextEpisode"
        }
        SettingsSwitchRow {
            title: L10n.tr("automation_carry_from_where_left_off")
            settingKey: "autoResume"
        }
    }
}
