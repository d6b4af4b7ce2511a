import QtQuick
import Tovik.UiKit
import Tovik.Playback

// A 40 x 40 icon button of the controls with its tooltip; gold while hovered or active.
Item {
    id: root

    property string icon
    property real iconSize: 23
    property string tooltip
    property bool active: false
    property bool tooltipShown: true  // false while the button's own menu is open
    readonly property bool hovered: area.containsMouse
    readonly property bool lit: hovered || active

    signal pressed()

    implicitWidth: 48
    implicitHeight: 48
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: pressed()
    // Enter presses the focused button; Space stays the player's play and pause.
    Keys.onReturnPressed: pressed()
    Keys.onEnterPressed: pressed()

    Rectangle {
        id: face

        property color iconColor: root.lit ? Hud.activeIcon : "white"

        anchors.centerIn: parent
        width: 40
        height: 40
        radius: 9
        color: Qt.rgba(1, 1, 1, root.lit ? 20 / 255 : 0)
        IconTheme.color: iconColor
        Behavior on color { ColorAnimation { duration: 120 } }
        Behavior on iconColor { ColorAnimation { duration: 120 } }

        PlayerIcon {
            anchors.centerIn: parent
            name: root.icon
            size: root.iconSize
        }
    }
    MouseArea {
        id: area
        anchors.fill: face
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.pressed()
    }
    FocusRing { target: face; control: root; radius: 9 }
    HudTooltip {
        control: face
        text: root.tooltip
        // A popup outlives what hides its button (a page over it, the controls
        // fading out), and no hover leave comes then.
        visible: root.hovered && root.visible && root.enabled && root.tooltipShown && root.tooltip !== ""
    }
}
