import QtQuick
import Tovik.UiKit
import Tovik.Playback

// A small button of a multi-view tile's hover bar.
Rectangle {
    id: root

    property string icon
    property real iconSize: 20
    property string tooltip
    signal clicked()

    implicitWidth: 34
    implicitHeight: 34
    radius: 11
    color: Qt.rgba(0, 0, 0, 0.4)
    border.width: 1
    border.color: Theme.outline
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: root.clicked()

    PlayerIcon {
        anchors.centerIn: parent
        name: root.icon
        size: root.iconSize
        IconTheme.color: "white"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    KitToolTip { visible: area.containsMouse && root.tooltip !== ""; text: root.tooltip }
}
