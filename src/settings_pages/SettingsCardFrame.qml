import QtQuick
import Tovik.UiKit

// The look the action cards and the hub tiles share: dark ground, thin
// border, lighter ground and a shadow under the pointer.
Item {
    id: frame

    signal tap()
    property string title
    readonly property bool hovered: hover.hovered

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: frame.tap()
    Keys.onSpacePressed: frame.tap()
    Keys.onReturnPressed: frame.tap()

    BoxShadow {
        radius: 18
        blur: 20
        offsetY: 10
        color: Theme.panelShadow
        opacity: frame.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 160 } }
        Accessible.ignored: true
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: frame.hovered ? Theme.panelHover : Theme.panelBase
        border.width: 1
        border.color: Theme.faintBorder
        Behavior on color { ColorAnimation { duration: 160 } }
        Accessible.ignored: true
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: frame.tap()
    }

    FocusRing { radius: 18 }
}
