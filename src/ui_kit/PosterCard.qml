import QtQuick
import Tovik.UiKit

// The grid card of a film or series. `item` is any object with `name`,
// `logo` and `rating`; what it shows follows the poster settings.
CardFrame {
    id: root

    signal toggleFavorite()
    property var item
    property bool isFavorite: false
    property var removeAction: null
    readonly property string logo: item && item.logo ? item.logo : ""
    readonly property string itemName: item && item.name ? item.name : ""
    readonly property var look: ControlRules.posterCardLook(item && item.rating ? item.rating : "",
                                                            typeof removeAction === "function",
                                                            Settings.showPosterTitle, Settings.posterTitleLines,
                                                            Settings.showRatingBadge, Settings.showFavoriteOnPoster)

    activeFocusOnTab: true
    // Under a shown poster the surface would be one more blended fill of the whole card, hidden.
    surfaceColor: poster.shown ? "transparent" : "#d1000014"
    Accessible.name: itemName

    ImagePlaceholder {
        anchors.fill: parent
        radius: root.radius
        visible: !poster.shown
    }
    RemoteImage {
        id: poster
        anchors.fill: parent
        radius: root.radius
        address: root.logo
        visible: shown
    }
    CardShade {
        visible: root.look.showShade
        radius: root.radius
        shadeHeight: 110
        middleColor: Qt.rgba(0, 0, 0, 104.5 / 255)
        endColor: Theme.posterShade
    }
    RatingBadge {
        visible: root.look.showRating
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.left: parent.left
        text: root.look.ratingText
    }
    FavoriteButton {
        visible: root.look.showFavorite
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8
        size: 42; iconSize: 25; radius: 14
        // In a view the card is no Tab stop, nor are its buttons: F toggles the favourite.
        activeFocusOnTab: root.activeFocusOnTab
        isFavorite: root.isFavorite
        onToggle: root.toggleFavorite()
    }
    OverlayIconButton {
        visible: root.look.showRemove
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: root.look.removeTop
        anchors.rightMargin: 8
        size: 42; iconSize: 22; radius: 14
        activeFocusOnTab: root.activeFocusOnTab
        onPressed: root.removeAction.call(root)
    }
    ShadowedText {
        visible: root.look.showTitle
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8 - padding
        anchors.rightMargin: 8 - padding
        anchors.bottomMargin: 10 - padding
        height: implicitHeight
        text: root.itemName
        pixelSize: 14 * Theme.uiScale
        lineHeight: 1.25
        maximumLineCount: root.look.titleLines
        shadows: [{ alpha: 242, blur: 8 }]
    }
}
