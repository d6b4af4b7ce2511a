import QtQuick
import Tovik.UiKit

// A section heading inside a menu panel.
Item {
    property alias text: label.text

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 8

    UiText {
        id: label
        anchors.left: parent.left
        pixelSize: 15
        color: Theme.sectionText
    }
}
