import QtQuick
import Tovik.UiKit

// A rounded choice: season pills, film and series tabs.
Item {
    id: root

    signal tap()
    property string label
    property bool selected: false
    readonly property bool hovered: hover.hovered

    implicitWidth: text.implicitWidth + 2 * 27
    implicitHeight: 51

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Theme.highlightGold : (root.hovered ? "#ff343434" : Theme.fieldBase)
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    UiText {
        id: text
        Accessible.ignored: true
        anchors.centerIn: parent
        text: root.label
        pixelSize: 19
        font.weight: Font.Black
        color: root.selected || root.hovered ? "white" : Qt.rgba(1, 1, 1, 219 / 255)
        Behavior on color { ColorAnimation { duration: 140 } }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }

    FocusRing { radius: height / 2 }
}
