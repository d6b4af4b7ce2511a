import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// How the application may be used.
SettingsPage {
    objectName: "terms"
    reading: true
    title: L10n.tr("common_terms_conditions")
    subtitle: L10n.tr("terms_how_app_may_used")

    SettingsSection {
        title: L10n.tr("terms_what_app_does")
        SettingsTextCard {
            paragraphs: [L10n.tr("terms_app_player_does_not_provide"), L10n.tr("terms_every_channel_film_series_see")]
        }
    }
    SettingsSection {
        title: L10n.tr("terms_responsibility")
        SettingsTextCard {
            paragraphs: [L10n.tr("terms_what_watch_whether_keeps_running"),
                         L10n.tr("terms_subscription_credentials_yours_using_them"),
                         L10n.tr("terms_app_does_not_police_provider")]
        }
    }
    SettingsSection {
        title: L10n.tr("terms_warranty")
        SettingsTextCard {
            paragraphs: [L10n.tr("terms_app_provided_as_nobody_promises"),
                         L10n.tr("terms_downloading_saving_parental_control_there")]
        }
    }
    SettingsSection {
        title: L10n.tr("terms_parental_control")
        SettingsTextCard {
            paragraphs: [L10n.tr("terms_parental_control_hides_locks_entries"),
                         L10n.tr("terms_where_young_child_may_pick")]
        }
    }
    SettingsSection {
        title: L10n.tr("terms_use")
        SettingsTextCard {
            paragraphs: [L10n.tr("terms_app_personal_use_rebroadcasting_streams")]
        }
    }
}
