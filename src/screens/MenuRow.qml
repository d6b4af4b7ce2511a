import QtQuick
import Tovik.UiKit
import Tovik.Screens

// A launcher tile: icon, centred label and an optional chevron. Light, or in
// the accent colour.
Item {
    id: root

    signal tap()
    property string label
    property string iconName
    property bool showChevron: false
    property bool accent: false
    readonly property bool hovered: hover.hovered
    readonly property color ink: accent ? "white" : "black"

    implicitHeight: 72
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    BoxShadow {
        radius: 10; blur: 20; offsetY: 8; color: Qt.rgba(0, 0, 0, 89 / 255)
        opacity: root.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 140 } }
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.accent ? (root.hovered ? Theme.hoverGold : Qt.alpha(Theme.highlightGold, 1)) : (root.hovered ? "white" : Theme.chipBase)
        border.width: root.activeFocus ? 2 : 0
        border.color: Theme.orangeAccent
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        IconTheme.color: root.ink

        Item {
            width: 42
            height: parent.height
            SvgIcon {
                anchors.centerIn: parent
                svg: SignInIcons.named(root.iconName)
                size: 30
            }
        }
        UiText {
            Accessible.ignored: true
            width: parent.width - 42 - (root.showChevron ? 20 : 0)
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.label
            pixelSize: 17
            font.weight: Font.ExtraBold
            color: root.ink
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        Item {
            visible: root.showChevron
            width: 20
            height: parent.height
            KitIcon {
                anchors.centerIn: parent
                name: "chevron"
                size: 24
                mirrored: LayoutMirroring.enabled
            }
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }

    FocusRing { radius: 10 }
}
