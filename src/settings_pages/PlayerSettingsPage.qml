import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// What the players start with: decoding, volume, picture fit, speed, the
// skip step and the preferred track languages.
SettingsPage {
    id: page
    objectName: "playerSettings"
    title: L10n.tr("common_player")
    subtitle: L10n.tr("common_changes_take_effect_whatever_opened")

    PlayerSettingsState {
        id: player
        services: page.services
    }

    SettingsSection {
        title: L10n.tr("player_decoding")
        note: L10n.tr("player_hardware_acceleration_starts_off_because")
        SettingsSwitchRow {
            title: L10n.tr("player_hardware_acceleration")
            note: L10n.tr("player_hands_decoding_graphics_card_if")
            settingKey: "hardwareAcceleration"
        }
    }
    SettingsSection {
        title: L10n.tr("player_what_playback_starts")
        SettingsSliderRow {
            title: L10n.tr("player_volume")
            settingKey: "defaultVolume"
            label: player.volumeLabel
        }
        SettingsChoiceGroup {
            title: L10n.tr("player_picture_mode")
            settingKey: "defaultFit"
            options: [
                { value: "contain", label: L10n.tr("player_fit_black_bands_at_edges") },
                { value: "cover", label: L10n.tr("player_cover_fills_screen_trims_edges") },
                { value: "fill", label: L10n.tr("player_stretch_fills_by_bending_shape") }
            ]
        }
        SettingsChoiceGroup {
            title: L10n.tr("player_playback_speed")
            settingKey: "defaultSpeed"
            options: [
                { value: "0.75", label: "0.75x" },
                { value: "1.0", label: "1x" },
                { value: "1.25", label: "1.25x" },
                { value: "1.5", label: "1.5x" },
                { value: "2.0", label: "2x" }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("player_skipping")
        SettingsChoiceGroup {
            title: L10n.tr("player_skip_by")
            note: L10n.tr("player_how_far_forward_back_keys")
            settingKey: "skipSeconds"
            options: [
                { value: "5", label: L10n.tr("player_5_seconds") },
                { value: "10", label: L10n.tr("player_10_seconds") },
                { value: "30", label: L10n.tr("common_30_seconds") }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("player_preferred_language")
        note: L10n.tr("player_picked_automatically_when_file_carries")
        SettingsChoiceGroup {
            objectName: "audioLanguageChoice"
            title: L10n.tr("common_audio")
            settingKey: "audioLanguage"
            columns: 3
            options: player.audioOptions
        }
        SettingsChoiceGroup {
            objectName: "subtitleLanguageChoice"
            title: L10n.tr("player_subtitles")
            settingKey: "subtitleLanguage"
            columns: 3
            options: player.subtitleOptions
        }
    }
}
