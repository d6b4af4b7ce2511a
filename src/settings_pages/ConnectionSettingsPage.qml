import QtQuick
import Tovik.UiKit
import Tovik.Playback
import Tovik.SettingsPages

// The way to the account's server tested on opening and on demand, and the
// settings of requests, the stream buffer and data use.
SettingsPage {
    id: page
    objectName: "connectionSettings"

    required property CatalogRepository repository
    readonly property bool dataSaver: SettingsRows.values !== null && SettingsRows.values.dataSaver
    readonly property bool outsideGuide: SettingsRows.values !== null && SettingsRows.values.outsideGuide

    title: L10n.tr("common_connection")
    subtitle: L10n.tr("common_changes_apply_at_once")

    ConnectionSettingsState {
        id: screen
        services: page.services
        onNotice: text => UiKit.showInfoSnack(page, text)
        repository: page.repository
    }
    Component.onCompleted: screen.runTest()

    SettingsSection {
        title: L10n.tr("common_state")
        note: L10n.tr("network_first_place_look_when_stream")
        SettingsValueRow {
            objectName: "serverRow"
            title: L10n.tr("network_server_address")
            value: screen.test.server
        }
        SettingsValueRow {
            objectName: "reachingRow"
            title: L10n.tr("network_reaching_provider")
            value: screen.test.reaching
        }
        SettingsValueRow {
            objectName: "latencyRow"
            title: L10n.tr("network_latency")
            value: screen.test.latency
        }
        SettingsValueRow {
            objectName: "postersRow"
            title: L10n.tr("network_load_posters")
            value: screen.test.posters
        }
        SettingsLinkRow {
            objectName: "tryNow"
            title: L10n.tr("network_try_now")
            active: true
            enabled: !screen.test.running
            onTap: screen.runTest()
        }
        SettingsLinkRow {
            objectName: "networkSettings"
            title: L10n.tr("network_open_windows_network_settings")
            note: L10n.tr("network_wi_fi_network_connections_windows")
            active: true
            onTap: screen.openNetworkSettings()
        }
    }
    SettingsSection {
        title: L10n.tr("network_requests")
        SettingsChoiceGroup {
            title: L10n.tr("network_timeout")
            note: L10n.tr("network_longest_app_waits_answer")
            settingKey: "requestTimeout"
            options: [
                { value: "10", label: L10n.tr("network_10_seconds_fast_connection") },
                { value: "20", label: L10n.tr("network_20_seconds") },
                { value: "30", label: L10n.tr("common_30_seconds") },
                { value: "60", label: L10n.tr("network_60_seconds_slow_connection") }
            ]
        }
        SettingsChoiceGroup {
            title: L10n.tr("network_retry_failed_request")
            note: L10n.tr("network_connection_drops_now_then_recovers")
            settingKey: "retryCount"
            options: [
                { value: "0", label: L10n.tr("network_no_retry") },
                { value: "1", label: L10n.tr("network_once") },
                { value: "2", label: L10n.tr("network_twice") }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("network_stream_buffer")
        note: L10n.tr("network_if_stream_stalls_often_try")
        SettingsChoiceGroup {
            title: L10n.tr("network_how_much_held_ahead")
            settingKey: "bufferSize"
            options: [
                { value: "small", label: L10n.tr("network_small_starts_soonest") },
                { value: "medium", label: L10n.tr("common_medium") },
                { value: "large", label: L10n.tr("network_large_stalls_least") }
            ]
        }
    }
    SettingsSection {
        title: L10n.tr("network_data_use")
        note: L10n.tr("network_useful_connection_capped_paid_by")
        SettingsSwitchRow {
            objectName: "dataSaverSwitch"
            title: L10n.tr("network_data_saver")
            note: L10n.tr("network_no_guide_downloaded_no_list")
            settingKey: "dataSaver"
        }
        SettingsSwitchRow {
            objectName: "outsideGuideSwitch"
            title: L10n.tr("network_use_open_guide_listings")
            note: L10n.tr("network_when_provider_sends_no_guide")
            settingKey: "outsideGuide"
            enabled: !page.dataSaver
        }
        SettingsLinkRow {
            objectName: "guideCountryLink"
            title: L10n.tr("network_guide_country")
            note: L10n.tr("guide_country_which_country_s_listings_fill")
            value: screen.guideCountryName
            active: true
            enabled: !page.dataSaver && page.outsideGuide
            onTap: SettingsRows.open("settingsGuideCountry")
        }
        SettingsSwitchRow {
            objectName: "postersSwitch"
            title: L10n.tr("network_load_posters")
            note: L10n.tr("network_off_catalogues_show_titles_instead")
            checked: !page.dataSaver && SettingsRows.values !== null && SettingsRows.values.loadPosters
            enabled: !page.dataSaver
            onToggled: value => SettingsRows.setFlag("loadPosters", value)
        }
    }
}
