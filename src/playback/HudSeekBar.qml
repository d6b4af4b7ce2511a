import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The seek bar: the played part, the thumb, and the time bubble under the
// pointer. A tap or the end of a drag reports a seek; a cancelled drag does not.
Item {
    id: root

    property real positionMs: 0
    property real durationMs: 0
    property real hoverFraction: -1   // -1: none
    property real dragFraction: -1    // -1: none
    property real stepMs: 10000       // what an arrow key moves
    readonly property real shown: dragFraction >= 0 ? dragFraction : Hud.playedFraction(positionMs, durationMs)
    readonly property real bubbleFraction: dragFraction >= 0 ? dragFraction : hoverFraction

    signal seek(real milliseconds)

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    implicitHeight: 18
    Accessible.role: Accessible.Slider
    Accessible.name: L10n.tr("player_hud_position")
    Accessible.description: Hud.formatPlayTime(positionMs) + " / " + Hud.formatPlayTime(durationMs)
    activeFocusOnTab: true
    Keys.onLeftPressed: seek(Math.max(0, positionMs - stepMs))
    Keys.onRightPressed: seek(Math.min(durationMs, positionMs + stepMs))

    FocusRing { radius: 9 }

    Rectangle {
        width: root.width
        height: 5
        radius: 2.5
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.trackGrey
    }
    Rectangle {
        width: root.shown * root.width
        height: 5
        radius: 2.5
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
    }
    Item {
        x: Hud.seekThumbLeft(root.shown, root.width)
        width: 14
        height: 14
        anchors.verticalCenter: parent.verticalCenter
        BoxShadow { radius: 7; blur: 6; offsetY: 1; color: Theme.hudShadow }
        Rectangle { anchors.fill: parent; radius: 7; color: "white" }
    }
    SeekTimeBubble {
        visible: root.bubbleFraction >= 0
        x: Hud.seekBubbleLeft(Math.max(0, root.bubbleFraction), root.width)
        y: root.height - 26 - height
        text: Hud.formatPlayTime(Hud.timeAtFraction(Math.max(0, root.bubbleFraction), root.durationMs))
    }
    PressDrag { id: drag }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.PointingHandCursor
        onEntered: root.hoverFraction = Hud.fractionAt(mouseX, root.width)
        onExited: root.hoverFraction = -1
        onPressed: (mouse) => drag.press(mouse.x)
        onPositionChanged: (mouse) => {
            if (containsMouse)
                root.hoverFraction = Hud.fractionAt(mouse.x, root.width)
            if (drag.move(mouse.x))
                root.dragFraction = Hud.fractionAt(mouse.x, root.width)
        }
        onReleased: (mouse) => {
            const fraction = drag.release() ? root.dragFraction : Hud.fractionAt(mouse.x, root.width)
            root.dragFraction = -1
            root.seek(Hud.timeAtFraction(fraction, root.durationMs))
        }
        onCanceled: {
            drag.cancel()
            root.dragFraction = -1
        }
    }
}
