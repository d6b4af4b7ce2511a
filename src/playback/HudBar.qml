import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The frame of a player's control bar: a nearly opaque dark panel with
// rounded corners, laid out `layoutWidth` wide and scaled by `layoutScale` to
// the width offered. The pointer over it keeps the controls shown and shows
// the plain arrow; its clicks stay off the picture below.
Item {
    id: root

    required property PlayerChrome chrome
    property real layoutWidth: width
    property real layoutScale: 1
    property real panelHeight
    default property alias content: panel.data

    implicitHeight: panel.height * layoutScale

    HoverHandler {
        cursorShape: Qt.ArrowCursor
        onHoveredChanged: root.chrome.setPointerOnBar(hovered)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    Rectangle {
        id: panel
        width: root.layoutWidth
        height: root.panelHeight
        scale: root.layoutScale
        transformOrigin: Item.TopLeft
        radius: 14
        color: "#f20d0d0d"
        border.width: 1
        border.color: Theme.faintBorder
    }
}
