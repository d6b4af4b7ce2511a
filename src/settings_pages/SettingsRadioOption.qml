import QtQuick
import Tovik.UiKit

// One option of a choice group: ring, optional flag, label.
Item {
    id: option

    signal tap()
    property string label
    property string flagCode
    property bool selected
    readonly property bool hovered: hover.hovered

    implicitHeight: Math.max(40, content.height + 12)
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: option.tap()
    Keys.onSpacePressed: option.tap()
    Keys.onReturnPressed: option.tap()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(1, 1, 1, option.hovered ? 0.08 : 0)
        Behavior on color { ColorAnimation { duration: 140 } }
        Accessible.ignored: true
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: option.tap()
    }
    Row {
        id: content
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Rectangle {
            id: ring
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: 9
            color: "transparent"
            border.width: 2
            border.color: option.selected ? Theme.activeGold : Theme.idleBorder
            Accessible.ignored: true
            Rectangle {
                visible: option.selected
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: Theme.activeGold
            }
        }
        LanguageFlagBadge {
            id: flag
            visible: option.flagCode !== ""
            anchors.verticalCenter: parent.verticalCenter
            code: option.flagCode
            size: 26
            Accessible.ignored: true
        }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            // Not from x: right to left, x follows the width.
            width: parent.width - ring.width - content.spacing - (flag.visible ? flag.width + content.spacing : 0)
            text: option.label
            pixelSize: 15
            font.weight: option.selected ? Font.ExtraBold : Font.Medium
            color: option.selected ? "white" : Theme.secondaryText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            Accessible.ignored: true
        }
    }

    FocusRing { radius: 12 }
}
