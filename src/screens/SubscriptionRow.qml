import QtQuick
import Tovik.UiKit

// One row of a subscription card: the label, then the value at the end.
Item {
    id: root

    property string label
    property string value
    property color valueColor: "white"
    property bool bold: false

    implicitHeight: 52
    // Reached by Tab like the settings' value rows, so each value can be read by keys.
    activeFocusOnTab: true
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label + ": " + root.value

    UiText {
        id: labelText
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        Accessible.ignored: true
        color: Theme.labelGrey
        pixelSize: 14
    }
    UiText {
        objectName: "value"
        anchors.left: labelText.right
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: root.value
        Accessible.ignored: true
        color: root.valueColor
        pixelSize: 14
        font.weight: root.bold ? Font.ExtraBold : Font.Normal
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    FocusRing { radius: 8; gap: -2 }
}
