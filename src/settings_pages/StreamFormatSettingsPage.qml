import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The format asked for live streams and the container asked for films.
SettingsPage {
    objectName: "streamFormatSettings"
    title: L10n.tr("common_stream_format")
    subtitle: L10n.tr("common_changes_take_effect_whatever_opened")

    SettingsSection {
        title: L10n.tr("format_live")
        note: L10n.tr("format_provider_offers_both_if_picture")
        SettingsChoiceGroup {
            title: L10n.tr("format_stream_format")
            settingKey: "liveFormat"
            options: [
                { value: "m3u8", label: L10n.tr("format_hls_m3u8_pieces_stands_up") },
                { value: "ts", label: L10n.tr("format_ts_ts_one_stream_less") }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("format_films_series")
        note: L10n.tr("format_provider_states_file_type_every")
        SettingsChoiceGroup {
            title: L10n.tr("format_file_type")
            settingKey: "movieContainer"
            options: [
                { value: "server", label: L10n.tr("format_whatever_server_says") },
                { value: "mp4", label: L10n.tr("format_always_ask_mp4") }
            ]
        }
    }
}
