pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// The frame the grid cards share: hover scale and glow as the settings
// `hoverAnimations` and `glowCatalog` allow, rounded surface, tap ink. The
// card's contents go inside, bottom first, and keep to the rounded shape
// themselves (pictures with their corners cut, shades rounded with `radius`):
// a layer and mask per card would be drawn again on every frame.
Item {
    id: root

    signal tap()
    default property alias content: surface.data
    property color surfaceColor: "transparent"
    property real radius: 18
    property real glowBlur: 26
    property real glowOffset: 12
    property real glowBorderWidth: 3
    property bool followSettings: true
    readonly property bool hovered: hover.hovered
    readonly property bool hoverScale: !followSettings || Settings.hoverAnimations
    readonly property bool glow: hovered && (!followSettings || Settings.glowCatalog)

    // A Tab stop only where switched on: a view builds its spare delegates a little at a time and puts
    // them in the scene before their bindings run, and Tab must not stop on a half-made card.
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    transform: Scale {
        origin.x: root.width / 2
        origin.y: root.height / 2
        xScale: root.hovered && root.hoverScale ? 1.045 : 1.0
        yScale: xScale
        Behavior on xScale { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }
    }

    BoxShadow {
        radius: root.radius; blur: root.glowBlur; offsetY: root.glowOffset; color: Theme.glowShadow
        opacity: root.glow ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: root.radius
        color: root.surfaceColor

        // Below the contents, so their buttons take their own taps.
        MouseArea { id: mouse; anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "white"
        opacity: mouse.pressed ? 0.1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: root.glowBorderWidth
        border.color: Theme.cardGlowBorder
        opacity: root.glow ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }

    FocusRing { radius: root.radius }
}
