import QtQuick
import Tovik.UiKit

// The tall header of a full page: leading slot, centred title, action slot.
// The two slots are equally wide, so the title stays centred on the page.
Item {
    id: root

    property string title
    property alias leading: leadingRow.data
    property alias actions: actionRow.data

    implicitHeight: 126

    Item {
        id: leadingSlot
        anchors.left: parent.left
        anchors.leftMargin: 28
        anchors.verticalCenter: parent.verticalCenter
        width: 320
        height: parent.height
        Row {
            id: leadingRow
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    UiText {
        anchors.left: leadingSlot.right
        anchors.right: actionSlot.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        Accessible.role: Accessible.Heading
        pixelSize: 27
        font.weight: Font.ExtraBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Item {
        id: actionSlot
        anchors.right: parent.right
        anchors.rightMargin: 28
        width: 320
        height: parent.height
        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 26
        }
    }
}
