import QtQuick
import Tovik.UiKit

// One choice of the download menu: an 18 px icon and its text.
Item {
    id: entry

    property string iconSvg
    property real iconSize: 18
    property string text
    property color tint: "white"
    signal chosen()

    implicitWidth: row.implicitWidth + 2 * 14
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: hover.hovered ? Theme.faintBorder : "transparent"
    }
    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            svg: entry.iconSvg
            size: entry.iconSize
            IconTheme.color: entry.tint
        }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.text
            pixelSize: 15
            font.weight: Font.Bold
            color: entry.tint
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: entry.chosen() }
    Accessible.role: Accessible.MenuItem
    Accessible.name: entry.text
}
