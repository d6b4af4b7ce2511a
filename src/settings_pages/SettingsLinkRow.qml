import QtQuick
import Tovik.UiKit

// A row that leads somewhere: title, optional value, arrow. Active only when
// the page gives it an action (active: true; onTap: ...).
SettingsRow {
    id: row

    property string title
    property string note
    property string value
    property bool destructive: false

    Accessible.role: Accessible.Button
    Accessible.name: title

    Item {
        width: parent.width
        height: Math.max(block.height, arrow.height)

        SettingsTitleBlock {
            id: block
            anchors.left: parent.left
            anchors.right: valueText.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            title: row.title
            note: row.note
        }
        UiText {
            id: valueText
            anchors.right: arrow.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: row.value !== ""
            width: visible ? Math.min(240, implicitWidth) : 0
            text: row.value
            pixelSize: 14
            color: Theme.softText
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        KitIcon {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron"
            size: 22
            IconTheme.color: row.destructive ? "#D51D2D" : Theme.mutedText
            Accessible.ignored: true
        }
    }
}
