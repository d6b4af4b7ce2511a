import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The tooltip of a control: above it after 120 ms of hover, 28 px from its
// centre. `control` shares the tooltip's parent.
ToolTip {
    id: tip

    property Item control: parent
    readonly property bool controlIsParent: control === parent

    delay: 120
    padding: 0
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    // As wide as its text, rounded up so the text never wraps.
    implicitWidth: Math.ceil(contentItem.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.ceil(contentItem.implicitHeight) + topPadding + bottomPadding
    x: control ? (controlIsParent ? 0 : control.x) + (control.width - width) / 2 : 0
    y: control ? (controlIsParent ? 0 : control.y) + control.height / 2 - 28 - height : 0
    background: Rectangle { color: "#2a2a2a"; radius: 6 }
    contentItem: UiText {
        text: tip.text
        pixelSize: 12.5
        font.weight: Font.DemiBold
    }
}
