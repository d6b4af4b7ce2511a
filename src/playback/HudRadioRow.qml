import QtQuick
import Tovik.UiKit
import Tovik.Playback

// One choice of a menu: a ring, a dot when selected, the label.
Rectangle {
    id: root

    property string label
    property bool selected: false

    signal tapped()

    implicitHeight: Math.max(42, text.implicitHeight + 16)
    radius: 12
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: tapped()
    color: Qt.rgba(1, 1, 1, area.containsMouse ? 0.08 : 0)
    Behavior on color { ColorAnimation { duration: 140 } }

    Rectangle {
        id: ring
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        radius: 9
        color: "transparent"
        border.width: 2
        border.color: root.selected ? Theme.activeGold : Theme.idleBorder
        Behavior on border.color { ColorAnimation { duration: 140 } }

        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: Theme.activeGold
            opacity: root.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 140 } }
        }
    }
    UiText {
        id: text
        anchors.left: ring.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        horizontalAlignment: Text.AlignLeft  // set, so that it follows the layout's direction
        Accessible.ignored: true
        pixelSize: 14
        elide: Text.ElideRight
        color: root.selected ? "white" : Theme.secondaryText
        font.weight: root.selected ? Font.ExtraBold : Font.Medium
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
