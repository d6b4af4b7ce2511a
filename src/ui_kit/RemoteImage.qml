import QtQuick
import Tovik.UiKit

// An outside picture from the kit's image loader. Nothing is requested when
// posters are off or the address is not http(s); `shown` is false then, while
// loading and after a failure, so the card shows its placeholder.
Image {
    property string address

    readonly property bool shown: status === Image.Ready && source != ""

    // Asked for only once laid out, so no picture is fetched at a passing size.
    source: width > 0 && height > 0 ? (Settings.revision, Images.source(address)) : ""
    sourceSize.width: Math.ceil(width)
    sourceSize.height: Math.ceil(height)
    asynchronous: true
    cache: false  // the loader keeps its own counted cache
    smooth: true
    fillMode: Image.PreserveAspectCrop
}
