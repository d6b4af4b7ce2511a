import QtQuick
import Tovik.UiKit

// A choice of the multi-view's top bar, gold while selected.
Rectangle {
    id: root

    property string label
    property bool selected: false
    signal clicked()

    implicitWidth: text.implicitWidth + 36
    implicitHeight: 44
    radius: 14
    border.width: 1
    border.color: Theme.outline
    color: selected ? Theme.highlightGold : Qt.rgba(19 / 255, 19 / 255, 19 / 255, 189 / 255)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()

    UiText {
        id: text
        anchors.centerIn: parent
        text: root.label
        pixelSize: 15
        font.weight: Font.ExtraBold
        Accessible.ignored: true
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    FocusRing { radius: root.radius }
}
