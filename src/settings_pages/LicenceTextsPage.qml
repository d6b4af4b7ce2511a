pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The full licence text of every component, as shipped with the application.
SettingsPage {
    id: page
    objectName: "licenceTexts"

    property string version

    reading: true
    title: L10n.tr("licenses_show_every_licence_text")
    subtitle: version === "" ? "" : "Tovik Player " + version

    Repeater {
        model: LicenceTextModel {}
        SettingsSection {
            id: entry
            required property string entryTitle
            required property string licenceText
            title: entryTitle
            Item {
                width: parent ? parent.width : 0
                height: licenceView.implicitHeight + 40
                TextEdit {
                    id: licenceView
                    x: 20
                    y: 20
                    width: parent.width - 40
                    text: entry.licenceText
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.8)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: entry.entryTitle
                }
            }
        }
    }
}
