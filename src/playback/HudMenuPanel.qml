import QtQuick
import Tovik.UiKit

// The panel of a menu: the title, the close button and the content.
Item {
    id: root

    property string title
    property alias content: holder.sourceComponent
    // The content scrolls when the panel would be taller than this.
    property real maxHeight: Infinity
    readonly property alias contentItem: holder.item

    signal closeRequested()

    implicitWidth: 284
    Accessible.role: Accessible.PopupMenu
    Accessible.name: title
    implicitHeight: column.implicitHeight + 28
    readonly property real chromeHeight: 28 + 34 + column.spacing

    BoxShadow { radius: 18; blur: 24; offsetY: 8; color: Theme.scrim }
    Rectangle {
        anchors.fill: parent
        radius: 18
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.16)
        gradient: Gradient {
            GradientStop { position: 0; color: "#f01e1e23" }
            GradientStop { position: 1; color: "#f00f0f12" }
        }
    }
    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 10

        Item {
            width: parent.width
            height: 34
            UiText {
                anchors.left: parent.left
                anchors.right: close.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                horizontalAlignment: Text.AlignLeft
                pixelSize: 16
                font.weight: Font.Black
                elide: Text.ElideRight
            }
            HudCloseButton {
                id: close
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onTapped: root.closeRequested()
            }
        }
        Loader {
            id: holder
            width: parent.width
            // qmllint disable
            height: item ? Math.max(0, Math.min(item.implicitHeight, root.maxHeight - root.chromeHeight)) : 0
            // qmllint enable
        }
    }
}
