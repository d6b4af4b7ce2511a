import QtQuick
import Tovik.UiKit

// The heart on cards and on the detail screen. It shows `isFavorite` as
// given; a tap only asks the caller to toggle it.
Item {
    id: root

    signal toggle()
    property bool isFavorite: false
    property real size: 42
    property real iconSize: 25
    property real radius: 14
    readonly property bool hovered: hover.hovered

    implicitWidth: size
    implicitHeight: size

    // A Tab stop only where switched on, as a card (CardFrame says why).
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: tip.text
    Accessible.onPressAction: root.toggle()
    Keys.onSpacePressed: root.toggle()
    Keys.onReturnPressed: root.toggle()

    BoxShadow { radius: root.radius; blur: 18; offsetY: 10; color: Theme.buttonShadow }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Qt.rgba(0, 0, 0, (root.hovered ? 138 : 107) / 255)
        border.width: 1
        border.color: Theme.glassBorder
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    Item {
        anchors.centerIn: parent
        width: root.iconSize
        height: root.iconSize
        visible: root.isFavorite
        BoxShadow { radius: width / 2; blur: 12; color: Qt.alpha(Theme.favoriteRed, 0x7A / 255) }
    }
    KitIcon {
        anchors.centerIn: parent
        name: root.isFavorite ? "heartFilled" : "heartOutline"
        size: root.iconSize
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.toggle() }

    KitToolTip {
        id: tip
        visible: root.hovered
        text: L10n.tr(root.isFavorite ? "catalog_remove_from_favourites" : "catalog_add_favourites")
    }

    FocusRing { radius: root.radius }
}
