import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The play or pause mark that swells and fades after each toggle; a new count
// restarts it.
Item {
    id: root

    property int count: 0
    property bool playing: false

    width: 96
    height: 96
    visible: flash.running
    enabled: false

    onCountChanged: flash.restart()

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: 48
        color: Qt.rgba(0, 0, 0, 0.65)
        scale: 0.72
        PlayerIcon {
            anchors.centerIn: parent
            name: root.playing ? "play" : "pause"
            size: 52
        }
    }
    ParallelAnimation {
        id: flash
        NumberAnimation {
            target: disc; property: "scale"; from: 0.72; to: 1.32; duration: 900
            easing.type: Easing.Bezier; easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1.0, 1.0]
        }
        SequentialAnimation {
            PropertyAction { target: disc; property: "opacity"; value: 1 }
            PauseAnimation { duration: 288 }
            NumberAnimation {
                target: disc; property: "opacity"; from: 1; to: 0; duration: 612
                easing.type: Easing.Bezier; easing.bezierCurve: [0.0, 0.0, 0.58, 1.0, 1.0, 1.0]
            }
        }
    }
}
