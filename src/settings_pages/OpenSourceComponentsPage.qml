pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The components this build is made of with their licences, the two outside
// data sources, and the full licence texts.
SettingsPage {
    id: page
    objectName: "openSourceComponents"

    title: L10n.tr("common_licences_components")
    subtitle: L10n.tr("licenses_open_source_components_app_built")

    AboutState {
        id: about
        services: page.services
    }
    Component.onCompleted: about.load()

    component ComponentRows: Repeater {
        delegate: Component {
            SettingsValueRow {
                required property string componentName
                required property string licence
                required property string noteKey
                title: componentName
                value: licence
                note: noteKey === "" ? "" : L10n.tr(noteKey)
            }
        }
    }

    SettingsSection {
        objectName: "playbackComponents"
        title: L10n.tr("licenses_playback")
        note: L10n.tr("licenses_mpv_does_decoding_subtitle_audio")
        ComponentRows {
            model: ComponentListModel { playback: true }
        }
    }
    SettingsSection {
        objectName: "applicationComponents"
        title: L10n.tr("common_app")
        ComponentRows {
            model: ComponentListModel { playback: false }
        }
    }
    SettingsSection {
        title: L10n.tr("licenses_data_sources")
        note: L10n.tr("licenses_what_provider_does_not_send")
        SettingsValueRow {
            title: L10n.tr("licenses_quorvel")
            value: "quorvel.com"
            note: L10n.tr("licenses_when_provider_sends_no_guide")
        }
        SettingsValueRow {
            title: L10n.tr("licenses_kel_vora")
            value: "kelvora.com"
            note: L10n.tr("licenses_day_s_fixtures_home_screen")
        }
    }
    SettingsSection {
        title: L10n.tr("licenses_full_texts")
        note: L10n.tr("licenses_list_above_names_main_components")
        SettingsLinkRow {
            objectName: "licenceTextsLink"
            title: L10n.tr("licenses_show_every_licence_text")
            active: true
            onTap: SettingsRows.open("settingsLicenceTexts", { version: about.version === "—" ? "" : about.version })
        }
    }
}
