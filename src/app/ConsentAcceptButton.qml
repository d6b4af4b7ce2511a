import QtQuick
import Tovik.UiKit

// Disabled it ignores presses (its pointer area is disabled with it).
Rectangle {
    id: button

    property string label
    signal activated()

    implicitWidth: text.implicitWidth + 56
    implicitHeight: 54
    radius: 14
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (enabled) activated()
    Keys.onSpacePressed: activated()
    Keys.onReturnPressed: activated()
    color: !enabled ? "#2A2A2E" : pointer.containsMouse ? Theme.gold : Theme.highlightGold
    Behavior on color { ColorAnimation { duration: 150 } }

    UiText {
        id: text
        Accessible.ignored: true
        anchors.centerIn: parent
        text: button.label
        color: button.enabled ? "white" : Theme.idleBorder
        pixelSize: 16
        font.weight: Font.Bold
        Behavior on color { ColorAnimation { duration: 150 } }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }

    FocusRing { radius: button.radius }
}
