import QtQuick
import Tovik.UiKit

// The small remove button on cards.
Item {
    id: root

    signal pressed()
    property string tooltip: ""
    property real size: 42
    property real iconSize: 22
    property real radius: 14
    readonly property bool hovered: hover.hovered

    implicitWidth: size
    implicitHeight: size

    // A Tab stop only where switched on, as a card (CardFrame says why).
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: tip.text
    Accessible.onPressAction: root.pressed()
    Keys.onSpacePressed: root.pressed()
    Keys.onReturnPressed: root.pressed()

    BoxShadow { radius: root.radius; blur: 18; offsetY: 10; color: Theme.buttonShadow }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.hovered ? Theme.highlightGold : Theme.darkGlass
        border.width: 1
        border.color: Theme.glassBorder
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    KitIcon { anchors.centerIn: parent; name: "trash"; size: root.iconSize }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.pressed() }

    KitToolTip {
        id: tip
        visible: root.hovered
        text: root.tooltip !== "" ? root.tooltip : L10n.tr("common_remove_from_keep_watching")
    }

    FocusRing { radius: root.radius }
}
