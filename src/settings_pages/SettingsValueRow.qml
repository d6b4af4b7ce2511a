import QtQuick
import Tovik.UiKit

// A read-only value the viewer can select and copy.
SettingsRow {
    id: row

    property string title
    property string note
    property string value

    // Reached by Tab like every other row, so the value can be read and copied.
    activeFocusOnTab: true
    Accessible.role: Accessible.StaticText
    Accessible.name: title + " " + value

    Item {
        width: parent.width
        height: Math.max(block.height, valueText.height)

        SettingsTitleBlock {
            id: block
            anchors.left: parent.left
            anchors.right: valueText.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(implicitWidth, parent.width / 3)
            title: row.title
            note: row.note
        }
        TextEdit {
            id: valueText
            objectName: "settingsValue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 2 / 3)
            text: row.value
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            font.pixelSize: Math.round(14 * Theme.uiScale)
            color: Theme.secondaryText
            horizontalAlignment: TextEdit.AlignRight
            clip: true
            Accessible.ignored: true
        }
    }
}
