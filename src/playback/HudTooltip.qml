import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The tooltip of a control: above it after 120 ms of hover, 28 px from its centre.
ToolTip {
    id: tip

    property Item control: parent

    delay: 120
    padding: 0
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    x: control ? (control.width - width) / 2 : 0
    y: control ? control.height / 2 - 28 - height : 0
    background: Rectangle { color: "#2a2a2a"; radius: 6 }
    contentItem: UiText {
        text: tip.text
        pixelSize: 12.5
        font.weight: Font.DemiBold
    }
}
