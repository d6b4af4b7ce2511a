import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.SettingsPages

// A number setting from 0 to 100 in steps of 5, stored while the thumb moves.
// The page prepares the label shown at the right of the title.
SettingsRow {
    id: row

    property string title
    property string note
    property string label
    property string settingKey
    readonly property real value: SettingsRows.values ? SettingsRows.values[settingKey] : 0

    Column {
        width: parent.width
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(block.height, labelText.height)
            SettingsTitleBlock {
                id: block
                anchors.left: parent.left
                anchors.right: labelText.left
                anchors.rightMargin: 16
                title: row.title
                note: row.note
            }
            UiText {
                id: labelText
                objectName: "sliderLabel"
                anchors.right: parent.right
                text: row.label
                pixelSize: 14
                font.weight: Font.ExtraBold
                color: Theme.secondaryText
            }
        }
        Slider {
            id: slider
            objectName: "settingsSlider"
            width: parent.width
            from: 0
            to: 100
            stepSize: 5
            snapMode: Slider.SnapAlways
            value: Math.max(0, Math.min(100, row.value))
            activeFocusOnTab: true
            Accessible.role: Accessible.Slider
            Accessible.name: row.title
            onMoved: SettingsRows.setNumber(row.settingKey, slider.value)
            FocusRing { radius: 8; gap: 0 }

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                implicitWidth: 200
                implicitHeight: 4
                width: slider.availableWidth
                height: implicitHeight
                radius: 2
                color: Theme.offTrack
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: Theme.activeGold
                }
            }
            handle: Rectangle {
                objectName: "sliderThumb"
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                implicitWidth: 20
                implicitHeight: 20
                radius: 10
                color: "white"
            }
        }
    }
}
