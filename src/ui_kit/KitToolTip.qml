import QtQuick
import QtQuick.Controls

// The hover tooltip of the kit's buttons: the style's look, with its text
// always plain (the style's own tooltip would read markup in it).
//     KitToolTip { text: root.tooltip; visible: root.hovered && root.tooltip !== "" }
ToolTip {
    id: tip

    delay: 500
    contentItem: Text {
        text: tip.text
        font: tip.font
        wrapMode: Text.Wrap
        color: tip.palette.toolTipText
        textFormat: Text.PlainText
    }
}
