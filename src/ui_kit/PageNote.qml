import QtQuick
import Tovik.UiKit

// A short note inside a page, centred in yellow.
Item {
    id: root

    property string text

    implicitWidth: label.implicitWidth
    implicitHeight: Math.max(24, label.implicitHeight)

    UiText {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        text: root.text
        color: "#ffffe56a"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
