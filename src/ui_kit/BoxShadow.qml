import QtQuick
import Tovik.UiKit

// The blurred shadow of a rounded box, drawn once per size and shared by every
// box of that size (no live blur). Place it first in the box it shadows.
Image {
    id: shadow

    property real boxWidth: parent ? parent.width : 0
    property real boxHeight: parent ? parent.height : 0
    property real radius: 0
    property real blur: 0
    property real offsetX: 0
    property real offsetY: 0
    property color color: "black"

    readonly property int extent: Images.shadowExtent(blur)

    x: offsetX - extent
    y: offsetY - extent
    width: Math.round(boxWidth) + 2 * extent
    height: Math.round(boxHeight) + 2 * extent
    source: Images.shadow(boxWidth, boxHeight, radius, blur, color)
    asynchronous: true
    smooth: true
}
