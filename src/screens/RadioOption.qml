import QtQuick
import Tovik.UiKit

// One of a set of choices: a ring, filled when selected, and a label.
Item {
    id: root

    signal tap()
    property string label
    property bool selected: false

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(20, row.implicitHeight)
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            color: "transparent"
            border.width: root.activeFocus ? 2.4 : 1.8
            border.color: root.selected ? "white" : Theme.fieldIcon
            Rectangle {
                visible: root.selected
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: "white"
            }
        }
        UiText {
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            pixelSize: 15
            color: root.selected ? "white" : Theme.optionText
        }
    }

    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }

    FocusRing { radius: 10 }
}
