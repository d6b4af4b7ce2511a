import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The picture of a player: the screen's video with its subtitles, the clicks
// on it (play or pause, a double click for full screen), the mini player's
// drag, the pointer that wakes the controls, the spinner while it buffers, the
// play/pause flash and the retries' message. The screen's controls go inside,
// over all of it. The screen's chrome holds the rules.
Item {
    id: root

    required property PlayerScreenBase screen
    readonly property PlayerChrome chrome: root.screen.chrome
    property alias subtitleLift: pane.subtitleLift
    property alias cursorShape: hover.cursorShape
    property real messageBottomMargin: 96
    default property alias overlays: overlayLayer.data

    HoverHandler {
        id: hover
        onHoveredChanged: hovered ? root.chrome.showControlsAndArmHide() : root.chrome.pointerLeftScreen()
        // Hover is re-delivered on every new picture; only a real move counts.
        onPointChanged: if (hovered) root.chrome.pointerMovedTo(point.position)
    }
    VideoPane {
        id: pane
        anchors.fill: parent
        surface: root.screen.surface
        fit: root.screen.fit
    }
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => drag.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => drag.move(mouse.x, mouse.y)
        onReleased: drag.release()
        onCanceled: drag.cancel()
        onClicked: root.chrome.onVideoClick()

        // In the mini player a press-and-drag on the picture moves the window.
        PressDrag {
            id: drag
            onDraggingChanged: if (dragging) root.chrome.startWindowDrag()
        }
    }
    PlayerSpinner {
        anchors.centerIn: parent
        size: 44
        visible: root.screen.buffering && !root.screen.messageShown
    }
    PlayPauseFlash {
        anchors.centerIn: parent
        count: root.chrome.flashCount
        playing: root.chrome.flashPlaying
    }
    PlayerMessagePill {
        visible: root.screen.messageShown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.messageBottomMargin
        maxWidth: Math.min(520, parent.width - 32)
        width: implicitWidth
        height: implicitHeight
        text: root.screen.message
        busy: root.screen.messageBusy
    }
    Item {
        id: overlayLayer
        anchors.fill: parent
    }
}
