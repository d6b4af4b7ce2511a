import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// A flag setting: a tap anywhere on the row turns it over and stores it.
// Without a settingKey the page shows `checked` and decides on `toggled`.
SettingsRow {
    id: row

    signal toggled(bool value)
    property string title
    property string note
    property string settingKey
    property bool checked
    readonly property bool value: settingKey === "" ? checked
                                                    : SettingsRows.values !== null && SettingsRows.values[settingKey]

    active: true
    onTap: settingKey === "" ? toggled(!value) : SettingsRows.setFlag(settingKey, !value)
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: value

    Item {
        width: parent.width
        height: Math.max(block.height, track.height)

        SettingsTitleBlock {
            id: block
            anchors.left: parent.left
            anchors.right: track.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            title: row.title
            note: row.note
        }
        Rectangle {
            id: track
            objectName: "switchTrack"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 46
            height: 26
            radius: 13
            color: row.value ? Theme.activeGold : Theme.offTrack
            Behavior on color { ColorAnimation { duration: 140 } }
            Accessible.ignored: true

            Rectangle {
                width: 20
                height: 20
                radius: 10
                y: 3
                x: row.value ? parent.width - width - 3 : 3
                color: row.value ? "white" : Theme.softText
                Behavior on x { NumberAnimation { duration: 140 } }
            }
        }
    }
}
