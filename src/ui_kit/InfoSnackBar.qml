import QtQuick
import Tovik.UiKit

// The snack bars of one page, at its bottom; made by UiKit.showInfoSnack.
Item {
    id: host

    property alias queue: snacks

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: bar.height + 24
    z: 1000

    SnackQueue { id: snacks }

    Rectangle {
        id: bar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, label.implicitWidth + 48)
        height: label.implicitHeight + 28
        radius: 12
        color: "#f0202124"
        clip: true
        opacity: snacks.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        UiText {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width - 80)
            text: snacks.text
            pixelSize: 15
            wrapMode: Text.Wrap
        }
    }
}
