import QtQuick
import Tovik.UiKit

// The small button above the dock that slides the bar out of sight and back.
Item {
    id: root

    signal tap()
    property bool turned: false
    readonly property bool hovered: hover.hovered

    width: 44
    height: 34
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: L10n.tr("bottom_dock_hide_show_bar")
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0.07, 0.08, 0.09, root.hovered ? 0.95 : 0.8)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, root.hovered ? 0.25 : 0.13)
    }
    KitIcon {
        anchors.centerIn: parent
        name: "chevronDown"
        size: 24
        rotation: root.turned ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 520; easing.type: Easing.Bezier; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1] } }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }
    KitToolTip { visible: root.hovered; text: L10n.tr("bottom_dock_hide_show_bar") }

    FocusRing { radius: 12 }
}
