import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// An outlined one-line search field with the magnifier before the text.
Item {
    id: root

    signal edited(string text)
    property string hint
    readonly property alias field: input

    width: parent ? parent.width : 0
    implicitHeight: 48 + 12

    Rectangle {
        width: parent.width
        height: 48
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: input.activeFocus ? Theme.activeGold : Qt.rgba(1, 1, 1, 0.22)

        KitIcon {
            id: magnifier
            anchors.left: parent.left  // an anchor, so that it mirrors with the page
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 20
            Accessible.ignored: true
        }
        TextField {
            id: input
            anchors.left: magnifier.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            background: null
            padding: 0
            color: "white"
            selectionColor: Theme.highlightGold
            placeholderText: root.hint
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.5)
            font.pixelSize: 15
            Accessible.role: Accessible.EditableText
            Accessible.name: root.hint
            onTextChanged: root.edited(text)
        }
    }
}
