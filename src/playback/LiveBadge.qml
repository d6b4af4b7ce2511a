import QtQuick
import Tovik.UiKit

// The red "live" mark of the live control bar.
Rectangle {
    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    radius: 6
    color: Theme.liveRed

    UiText {
        id: label
        anchors.centerIn: parent
        text: L10n.tr("common_live")
        pixelSize: 12
        font.weight: Font.Black
        color: "white"
    }
}
