import QtQuick
import Tovik.UiKit

// The glass button of page headers:  GlassIconButton { icon: KitIcon { ... }; onTap: ... }
Item {
    id: root

    signal tap()
    property alias icon: iconSlot.data
    property string tooltip: ""
    readonly property bool hovered: hover.hovered

    implicitWidth: 52
    implicitHeight: 52

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Item {
        width: root.width
        height: root.height
        y: root.hovered ? -2 : 0
        Behavior on y { NumberAnimation { duration: 140 } }

        BoxShadow { radius: 15; blur: 26; offsetY: 14; color: Qt.rgba(0, 0, 0, 87 / 255) }
        GradientBox {
            anchors.fill: parent
            radius: 15
            startColor: Qt.rgba(1, 1, 1, (root.hovered ? 61 : 51) / 255)
            endColor: Qt.rgba(1, 1, 1, (root.hovered ? 18 : 14) / 255)
            borderColor: Qt.rgba(1, 1, 1, 41 / 255)
            Behavior on startColor { ColorAnimation { duration: 140 } }
            Behavior on endColor { ColorAnimation { duration: 140 } }
        }
        Item {
            id: iconSlot
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }

    KitToolTip { visible: root.hovered && root.tooltip !== ""; text: root.tooltip }

    FocusRing { radius: 15 }
}
