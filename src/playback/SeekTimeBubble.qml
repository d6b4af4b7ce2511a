import QtQuick
import Tovik.UiKit

// The time over the seek bar where the pointer is.
Rectangle {
    property alias text: label.text

    width: 72
    height: label.implicitHeight + 12
    radius: 8
    color: "#f2121212"
    border.width: 1
    border.color: Theme.faintBorder

    UiText {
        id: label
        anchors.centerIn: parent
        pixelSize: 13
        font.weight: Font.Bold
    }
}
