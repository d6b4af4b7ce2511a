import QtQuick
import Tovik.UiKit

// The clear button at the end of a SearchBox.
Item {
    id: root

    signal tap()
    readonly property bool hovered: hover.hovered

    implicitWidth: 50
    implicitHeight: 30

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tip.text
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Rectangle {
        anchors.centerIn: parent
        width: 30
        height: 30
        radius: 15
        color: Qt.rgba(1, 1, 1, root.hovered ? 36 / 255 : 0)
        Behavior on color { ColorAnimation { duration: 140 } }

        KitIcon { anchors.centerIn: parent; name: "close"; size: 18 }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }
    }

    KitToolTip { id: tip; visible: root.hovered; text: L10n.tr("common_clear") }

    FocusRing { radius: height / 2 }
}
