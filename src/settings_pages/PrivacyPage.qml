import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// What the application keeps, where, and which servers it talks to.
SettingsPage {
    objectName: "privacy"
    title: L10n.tr("common_privacy_policy")
    subtitle: L10n.tr("privacy_what_kept_where")

    SettingsSection {
        title: L10n.tr("privacy_short")
        SettingsTextCard {
            paragraphs: [L10n.tr("privacy_app_collects_nothing_about_no"),
                         L10n.tr("privacy_everything_type_stays_computer_free")]
        }
    }
    SettingsSection {
        title: L10n.tr("privacy_kept_computer")
        note: L10n.tr("privacy_none_sent_anywhere")
        SettingsValueRow {
            title: L10n.tr("privacy_sign_details")
            value: L10n.tr("privacy_encrypted")
            note: L10n.tr("privacy_passwords_kept_encrypted_windows_credential")
        }
        SettingsValueRow {
            title: L10n.tr("privacy_settings_favourites_watch_history")
            value: L10n.tr("privacy_local")
            note: L10n.tr("privacy_where_left_off_favourites_all")
        }
        SettingsValueRow {
            title: L10n.tr("privacy_parental_control_pin")
            value: L10n.tr("privacy_local")
            note: L10n.tr("privacy_kept_computer_not_account_password")
        }
        SettingsValueRow {
            title: L10n.tr("privacy_channel_content_lists")
            value: L10n.tr("privacy_local")
            note: L10n.tr("privacy_lists_provider_sends_kept_computer")
        }
        SettingsValueRow {
            title: L10n.tr("common_downloads")
            value: L10n.tr("privacy_chosen_folder")
            note: L10n.tr("privacy_what_download_written_folder_chose")
        }
    }
    SettingsSection {
        title: L10n.tr("privacy_servers_contacted")
        SettingsTextCard {
            paragraphs: [L10n.tr("privacy_provider_channel_content_lists_streams"),
                         L10n.tr("privacy_quorvel_com_when_provider"),
                         L10n.tr("privacy_kelvora_com_today_s_sport"),
                         L10n.tr("privacy_beyond_those_app_contacts_nothing")]
        }
    }
    SettingsSection {
        title: L10n.tr("privacy_if_want_gone")
        SettingsTextCard {
            paragraphs: [L10n.tr("privacy_settings_clear_data_removes_favourites"),
                         L10n.tr("privacy_deleting_account_from_account_list"),
                         L10n.tr("privacy_uninstalling_app_removes_everything_kept")]
        }
    }
}
