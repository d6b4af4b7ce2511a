import QtQuick
import Tovik.UiKit

// The grid card of a live channel. `item` is any object with `name` and
// `logo` (a catalogue item); the remove button shows when `removeAction` is set.
CardFrame {
    id: root

    signal toggleFavorite()
    property var item
    property bool isFavorite: false
    property var removeAction: null
    readonly property string logo: item && item.logo ? item.logo : ""
    readonly property string itemName: item && item.name ? item.name : ""

    activeFocusOnTab: true
    surfaceColor: "#ff17181c"
    Accessible.name: itemName

    RadialHighlight { anchors.fill: parent }
    ImagePlaceholder {
        anchors.fill: parent
        radius: root.radius
        visible: !logoImage.shown
    }
    RemoteImage {
        id: logoImage
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 16
        anchors.bottomMargin: 28
        address: root.logo
        fillMode: Image.PreserveAspectFit
        visible: shown
    }
    CardShade {
        radius: root.radius
        shadeHeight: parent.height * 0.58
        middleAt: 0.46
        middleColor: Qt.rgba(0, 0, 0, 61 / 255)
        endColor: Qt.rgba(0, 0, 0, 168 / 255)
    }
    FavoriteButton {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8
        size: 38; iconSize: 23; radius: 13
        // In a view the card is no Tab stop, nor are its buttons: F toggles the favourite.
        activeFocusOnTab: root.activeFocusOnTab
        isFavorite: root.isFavorite
        onToggle: root.toggleFavorite()
    }
    OverlayIconButton {
        visible: typeof root.removeAction === "function"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 54
        anchors.rightMargin: 8
        size: 38; iconSize: 20; radius: 13
        activeFocusOnTab: root.activeFocusOnTab
        onPressed: root.removeAction.call(root)
    }
    ShadowedText {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8 - padding
        anchors.rightMargin: 8 - padding
        anchors.bottomMargin: 10 - padding
        height: implicitHeight
        text: root.itemName
        pixelSize: 17 * Theme.uiScale
        lineHeight: 1.16
        maximumLineCount: 2
        shadows: [{ alpha: 242, blur: 8 }, { alpha: 230, blur: 14 }]
    }
}
