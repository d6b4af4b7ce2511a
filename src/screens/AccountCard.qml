import QtQuick
import Tovik.UiKit
import Tovik.Screens

// One saved account: a tap or Enter switches to it, the bin deletes it. The
// active account's card is outlined in gold and reads as checked.
Item {
    id: root

    signal tap()
    signal remove()
    property string name
    property bool active: false
    readonly property bool hovered: hover.hovered

    implicitHeight: 78
    activeFocusOnTab: true
    scale: root.hovered ? 1.02 : 1
    Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: root.name
    Accessible.checkable: true
    Accessible.checked: root.active
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()
    Keys.onEnterPressed: root.tap()

    BoxShadow {
        radius: 18; blur: 18; offsetY: 8; color: Theme.cardShadow
        opacity: root.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 160 } }
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: root.hovered ? "#1A1B1F" : Theme.tileBase
        border.width: root.activeFocus ? 2 : root.active ? 1 : 0
        border.color: root.activeFocus ? Theme.orangeAccent : Theme.gold
        Behavior on color { ColorAnimation { duration: 160 } }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 18
            anchors.rightMargin: 18
            height: 1
            color: Theme.hairline
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 0
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 46
            height: 46
            radius: 14
            color: Theme.divider
            border.width: 1
            border.color: Theme.softBorder
            IconTheme.color: "white"
            SvgIcon {
                anchors.centerIn: parent
                svg: SignInIcons.named("personSolid")
                size: 26
            }
        }
        Item { width: 16; height: 1 }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 46 - 16 - 14 - deleteButton.width
            text: root.name
            Accessible.ignored: true
            pixelSize: 20
            font.weight: Font.ExtraBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { width: 14; height: 1 }
        OverlayIconButton {
            id: deleteButton
            objectName: "accountDelete"
            activeFocusOnTab: true
            anchors.verticalCenter: parent.verticalCenter
            tooltip: L10n.tr("delete_account")
            size: 42
            iconSize: 22
            radius: 14
            onPressed: root.remove()
        }
    }

    FocusRing { radius: 18 }
}
