import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The application, its version and build, the system it runs on, what it is,
// and the legal pages.
SettingsPage {
    id: page
    objectName: "about"

    title: L10n.tr("common_about")
    subtitle: L10n.tr("about_version_what_app")

    AboutState {
        id: screen
        services: page.services
    }
    Component.onCompleted: screen.load()

    SettingsSection {
        objectName: "appSection"
        title: L10n.tr("common_app")
        SettingsValueRow {
            title: L10n.tr("about_name")
            value: "Tovik Player"
        }
        SettingsValueRow {
            objectName: "versionRow"
            title: L10n.tr("about_version")
            value: screen.version
        }
        SettingsValueRow {
            objectName: "buildRow"
            title: L10n.tr("about_build")
            value: screen.build
        }
        SettingsValueRow {
            objectName: "newVersionRow"
            visible: screen.newerVersion !== ""
            title: L10n.tr("common_new_version")
            value: screen.newerVersion
            note: L10n.tr("about_newer_one_waiting_on_site")
        }
        SettingsValueRow {
            objectName: "systemRow"
            title: L10n.tr("about_system")
            value: screen.systemName
            note: screen.systemVersion
        }
    }
    SettingsSection {
        title: L10n.tr("about_what")
        SettingsTextCard {
            paragraphs: [L10n.tr("about_app_player_lets_watch_channels"),
                         L10n.tr("about_does_not_provide_host_distribute"),
                         L10n.tr("about_works_xtream_codes_sign_m3u")]
        }
    }
    SettingsSection {
        title: L10n.tr("about_legal")
        SettingsLinkRow {
            objectName: "privacyLink"
            title: L10n.tr("common_privacy_policy")
            note: L10n.tr("about_what_kept_where_which_servers")
            active: true
            onTap: SettingsRows.open("settingsPrivacy")
        }
        SettingsLinkRow {
            objectName: "termsLink"
            title: L10n.tr("common_terms_conditions")
            note: L10n.tr("about_whole_notice_shown_at_first")
            active: true
            onTap: SettingsRows.open("settingsTerms")
        }
        SettingsLinkRow {
            objectName: "componentsLink"
            title: L10n.tr("common_licences_components")
            note: L10n.tr("about_open_source_components_app_built")
            active: true
            onTap: SettingsRows.open("settingsOpenSourceComponents")
        }
    }
}
