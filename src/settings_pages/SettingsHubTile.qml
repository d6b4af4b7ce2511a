import QtQuick
import Tovik.UiKit

// A tile of the settings hub: icon over title; it grows a little under the pointer.
SettingsCardFrame {
    id: tile

    property string icon

    scale: hovered ? 1.03 : 1
    Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

    Column {
        x: 14
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Item {
            width: parent.width
            height: 40
            SvgIcon {
                anchors.centerIn: parent
                svg: tile.icon
                size: 34
                Accessible.ignored: true
            }
        }
        UiText {
            width: parent.width
            text: tile.title
            pixelSize: 15
            font.weight: Font.ExtraBold
            lineHeight: 1.2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
