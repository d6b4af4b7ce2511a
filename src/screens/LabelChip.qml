import QtQuick
import Tovik.UiKit
import Tovik.Screens

// A small light chip with an icon and a label.
Item {
    id: root

    signal tap()
    property string label
    property string iconName
    readonly property bool hovered: hover.hovered

    implicitWidth: row.implicitWidth + 2 * 18
    implicitHeight: row.implicitHeight + 2 * 14
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: root.hovered ? "white" : Theme.chipBase
        border.width: root.activeFocus ? 2 : 0
        border.color: Theme.orangeAccent
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 12
        IconTheme.color: "black"
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            svg: SignInIcons.named(root.iconName)
            size: 22
        }
        UiText {
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            pixelSize: 14.5
            font.weight: Font.ExtraBold
            color: "black"
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }

    FocusRing { radius: 8 }
}
