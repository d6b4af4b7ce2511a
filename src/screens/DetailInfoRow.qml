import QtQuick
import Tovik.UiKit

// One information row of the detail screen: label column, then the value.
Item {
    id: root

    property string label
    property string value

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 14
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + valueText.text

    Row {
        width: root.width
        UiText {
            id: labelText
            width: 210
            horizontalAlignment: Text.AlignLeft
            text: root.label
            color: Theme.infoText
            pixelSize: 18
            Accessible.ignored: true
        }
        UiText {
            id: valueText
            width: root.width - labelText.width
            wrapMode: Text.Wrap
            // The start side of the page also for a value in another script.
            horizontalAlignment: Text.AlignLeft
            text: root.value === "" ? "-" : root.value
            pixelSize: 18
            Accessible.ignored: true
        }
    }
}
