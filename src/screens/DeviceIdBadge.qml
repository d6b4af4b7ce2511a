import QtQuick
import Tovik.UiKit

// A light pill showing a device identifier.
Rectangle {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 2 * 14
    implicitHeight: label.implicitHeight + 2 * 9
    radius: 6
    color: "#F1F1F1"
    Accessible.ignored: true

    UiText {
        id: label
        anchors.centerIn: parent
        text: root.text
        pixelSize: 15
        font.weight: Font.Bold
        color: "black"
    }
}
