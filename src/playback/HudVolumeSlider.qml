import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The volume slider: a 4 px track, the filled part and a 13 px knob. A tap
// reports the value there; a drag reports its start, each move and its end.
Item {
    id: root

    property real value: 0

    signal picked(real value)
    signal dragged(bool dragging)

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    implicitHeight: 40
    Accessible.role: Accessible.Slider
    activeFocusOnTab: true
    Keys.onLeftPressed: step(-0.1)
    Keys.onDownPressed: step(-0.1)
    Keys.onRightPressed: step(0.1)
    Keys.onUpPressed: step(0.1)

    function step(by) {
        picked(Math.max(0, Math.min(1, value + by)))
    }

    // Inside: the slider's slot clips it.
    FocusRing { radius: 9; gap: -1 }

    Rectangle {
        id: track
        x: 6.5
        width: Math.max(0, root.width - 13)
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.trackGrey
    }
    Rectangle {
        x: 6.5
        width: Hud.volumeKnobLeft(root.value, root.width)
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#ff6a00" }
            GradientStop { position: 1; color: "#ffa92a" }
        }
    }
    Rectangle {
        x: Hud.volumeKnobLeft(root.value, root.width)
        width: 13
        height: 13
        radius: 6.5
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
    }
    PressDrag {
        id: drag
        onDraggingChanged: root.dragged(dragging)
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        cursorShape: Qt.PointingHandCursor
        onPressed: (mouse) => drag.press(mouse.x)
        onPositionChanged: (mouse) => {
            if (drag.move(mouse.x))
                root.picked(Hud.volumeFractionAt(mouse.x, root.width))
        }
        onReleased: (mouse) => {
            if (!drag.release())
                root.picked(Hud.volumeFractionAt(mouse.x, root.width))
        }
        onCanceled: drag.cancel()
    }
}
