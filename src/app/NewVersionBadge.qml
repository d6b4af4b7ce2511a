import QtQuick
import Tovik.UiKit

// Takes no space while there is no newer version.
Rectangle {
    id: badge

    property string version

    visible: version !== ""
    implicitWidth: visible ? label.implicitWidth + 20 : 0
    implicitHeight: visible ? label.implicitHeight + 8 : 0
    radius: height / 2
    color: Qt.rgba(1, 0xC4 / 255, 0x6B / 255, 0.14)
    border.color: Theme.accent
    border.width: 1

    UiText {
        id: label
        anchors.centerIn: parent
        text: L10n.tr("common_new_version") + " · " + badge.version
        color: Theme.accent
        pixelSize: 12
        font.weight: Font.ExtraBold
    }
}
