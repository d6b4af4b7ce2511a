import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Playback
import Tovik.SettingsPages

// A problem report or suggestion, shown exactly as it would be shared, then
// copied or saved as a text file; nothing is sent anywhere.
SettingsPage {
    id: page
    objectName: "feedback"

    required property CatalogRepository repository

    title: L10n.tr("common_feedback")
    subtitle: L10n.tr("feedback_report_problem_suggest_something")

    FeedbackPageState {
        id: screen
        services: page.services
        onNotice: text => UiKit.showInfoSnack(page, text)
        repository: page.repository
        windowSize: Qt.size(page.Window.width, page.Window.height)
    }

    SettingsSection {
        title: L10n.tr("feedback_subject")
        SettingsChoiceGroup {
            objectName: "subjectChoice"
            title: L10n.tr("feedback_about_what")
            chosen: screen.subject
            options: [
                { value: "sorun", label: L10n.tr("feedback_report_problem") },
                { value: "kanal", label: L10n.tr("feedback_channel_title") },
                { value: "oneri", label: L10n.tr("feedback_suggestion") },
                { value: "diger", label: L10n.tr("feedback_something_else") }
            ]
            onPicked: value => screen.subject = value
        }
    }
    SettingsSection {
        title: L10n.tr("feedback_message_2")
        note: L10n.tr("feedback_saying_what_did_what_expected")
        Item {
            width: parent ? parent.width : 0
            height: messageBox.height + 24
            ScrollView {
                id: messageBox
                x: 18
                y: 12
                width: parent.width - 36
                height: Math.min(8, Math.max(5, messageField.lineCount)) * 24 + 8
                TextArea {
                    id: messageField
                    objectName: "messageField"
                    placeholderText: L10n.tr("feedback_write_what_happened")
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.45)
                    color: "white"
                    font.pixelSize: 16
                    wrapMode: TextEdit.Wrap
                    background: null
                    Accessible.role: Accessible.EditableText
                    Accessible.name: L10n.tr("feedback_message_2")
                    onTextChanged: screen.message = text
                    // Tab moves on through the page instead of typing a tab.
                    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                }
            }
            FocusRing { target: messageBox; control: messageField; radius: 8 }
        }
    }
    SettingsSection {
        title: L10n.tr("feedback_system_details")
        note: L10n.tr("feedback_version_window_size_how_many")
        SettingsSwitchRow {
            objectName: "includeDetails"
            title: L10n.tr("feedback_include_system_details")
            checked: screen.includeDetails
            onToggled: value => screen.includeDetails = value
        }
        SettingsLinkRow {
            objectName: "showReport"
            title: screen.showReport ? L10n.tr("feedback_hide_report") : L10n.tr("feedback_show_what_would_sent")
            note: L10n.tr("feedback_see_what_sharing_before_share")
            active: true
            onTap: screen.showReport = !screen.showReport
        }
    }
    Rectangle {
        objectName: "reportPreview"
        visible: screen.showReport
        width: parent ? parent.width : 0
        height: visible ? preview.implicitHeight + 40 + 26 : 0
        color: "transparent"
        Rectangle {
            width: parent.width
            height: parent.height - 26
            radius: 18
            color: Theme.panelBase
            border.width: 1
            border.color: Theme.faintBorder
            TextEdit {
                id: preview
                objectName: "reportText"
                x: 20
                y: 20
                width: parent.width - 40
                text: screen.showReport ? screen.report : ""
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.family: "Consolas"
                font.pixelSize: 13
                color: Theme.secondaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    SettingsSection {
        title: L10n.tr("feedback_sending")
        note: L10n.tr("feedback_app_has_no_server_its")
        SettingsLinkRow {
            objectName: "copyReport"
            title: L10n.tr("feedback_copy_clipboard")
            active: true
            enabled: screen.canSend
            onTap: screen.copyFeedbackReport()
        }
        SettingsLinkRow {
            objectName: "saveReport"
            title: L10n.tr("feedback_save_as_file")
            note: L10n.tr("feedback_text_file_written_downloads_folder")
            active: true
            enabled: screen.canSend
            onTap: screen.saveFeedbackReport()
        }
    }
    SettingsSection {
        title: L10n.tr("feedback_support")
        SettingsValueRow {
            title: L10n.tr("feedback_support_address")
            value: L10n.tr("feedback_soon")
            note: L10n.tr("feedback_there_no_support_address_yet")
        }
    }
}
