import QtQuick
import Tovik.UiKit

// An outside picture from the kit's image loader. Nothing is requested when
// posters are off or the address is not http(s); `shown` is false then, while
// loading and after a failure, so the card shows its placeholder. With a
// `radius` the picture covers its box and comes with its corners cut round,
// so a card draws it with no mask.
Image {
    id: image

    property string address
    property real radius: 0

    readonly property bool shown: status === Image.Ready && source != ""
    // Asked for only once laid out, so no picture is fetched at a passing size.
    readonly property string wanted: width > 0 && height > 0 && Images.postersShown
                                     ? Images.source(address, radius / Math.ceil(width)) : ""

    // Taken once the turn that changed it is over: a size set a side at a time, or its
    // source size after it, asks for the last size only.
    function ask() { source = wanted }
    // Qt 6.4's linter takes Qt.callLater for a value, not the method it is.
    // qmllint disable type
    onWantedChanged: Qt.callLater(image.ask)
    // qmllint enable type

    sourceSize.width: Math.ceil(width)
    sourceSize.height: Math.ceil(height)
    asynchronous: true
    cache: false  // the loader keeps its own counted cache
    smooth: true
    fillMode: Image.PreserveAspectCrop
}
