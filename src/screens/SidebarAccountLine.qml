import QtQuick
import Tovik.UiKit

// One line of the account card: a pale label, a blank, then the value.
Item {
    id: root

    property string label
    property string value
    property color valueColor: Qt.rgba(1, 1, 1, 0.84)
    property int valueWeight: Font.Normal
    property real pixelSize: 12

    implicitHeight: valueText.implicitHeight

    Row {
        width: root.width
        UiText {
            id: labelText
            text: root.label + " "
            color: Theme.mutedText
            pixelSize: root.pixelSize
            lineHeight: 1.35
            Accessible.ignored: true
        }
        UiText {
            id: valueText
            width: Math.max(0, root.width - labelText.width)
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.value
            color: root.valueColor
            font.weight: root.valueWeight
            pixelSize: root.pixelSize
            lineHeight: 1.35
            Accessible.ignored: true
        }
    }
}
