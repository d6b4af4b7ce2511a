import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The hover tooltip of the kit's buttons and the title bar: the style's look,
// with its text always plain (the style's own tooltip would read markup in
// it) at the text scale, sized to its text and centred over the button.
//     KitToolTip { text: root.tooltip; visible: root.hovered && root.tooltip !== "" }
ToolTip {
    id: tip

    delay: 500
    // 13 px at the text scale, as every text.
    font.pixelSize: Math.max(1, Math.round(13 * Theme.uiScale))
    // Rounded up: a fractional text width must not wrap the last word.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            Math.ceil(contentItem.implicitWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             Math.ceil(contentItem.implicitHeight) + topPadding + bottomPadding)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    // A button taken out of the window while its tooltip waits (its page
    // closed under the pointer) opens nothing there afterwards.
    Connections {
        target: tip.parent
        function onWindowChanged(window) {
            if (!window)
                tip.close()
        }
    }
    contentItem: Text {
        text: tip.text
        font: tip.font
        wrapMode: Text.Wrap
        color: tip.palette.toolTipText
        textFormat: Text.PlainText
    }
}
