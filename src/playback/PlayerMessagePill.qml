import QtQuick
import Tovik.UiKit
import Tovik.Playback

// A message over the picture, with a spinner while something is under way.
Item {
    id: root

    property string text
    property bool busy: false
    // The text wraps within this width, so a narrow picture keeps the pill inside it.
    property real maxWidth: 520

    implicitWidth: Math.min(maxWidth, row.implicitWidth + 36)
    implicitHeight: row.implicitHeight + 24

    BoxShadow { radius: root.height / 2; blur: 18; offsetY: 4; color: Theme.hudShadow }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#e616161a"
        border.width: 1
        border.color: Theme.pillBorder
    }
    Row {
        id: row
        x: 18
        y: 12
        spacing: 12
        PlayerSpinner {
            visible: root.busy
            size: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        UiText {
            width: Math.max(0, Math.min(implicitWidth, root.maxWidth - 36 - (root.busy ? 28 : 0)))
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
        }
    }
}
