import QtQuick
import Tovik.UiKit

// The rating on a poster: flush with the start edge, its end corners rounded.
Item {
    id: root

    property string text

    implicitWidth: Math.max(34, label.implicitWidth + 12)
    implicitHeight: label.implicitHeight + 10

    // A rounded box pushed past the start edge, so only its end corners show round.
    Item {
        anchors.fill: parent
        clip: true
        Rectangle {
            x: root.LayoutMirroring.enabled ? 0 : -radius
            width: parent.width + radius
            height: parent.height
            radius: 9
            color: "#fff5c518"
        }
    }
    UiText {
        id: label
        anchors.centerIn: parent
        text: root.text
        pixelSize: 15
        font.weight: Font.Black
        color: "#ffa92a11"
    }
}
