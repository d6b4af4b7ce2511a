import QtQuick
import Tovik.UiKit
import Tovik.Playback

// One row of the live channel list: logo, name, favourite and, in the
// keep-watching list, a remove button. The list is the Tab stop, not the row
// nor its buttons: its current row shows the focus ring while it has the keys.
Item {
    id: root

    property string name
    property string logo
    property bool selected: false
    property bool favorite: false
    property bool removable: false
    property string nowTitle
    readonly property bool hovered: hover.hovered
    required property Item list  // the list it is a row of, which takes the keys

    signal tap()
    signal toggleFavorite()
    signal remove()

    height: 82
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.selected: selected
    Accessible.onPressAction: tap()

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        radius: 18
        color: root.selected ? Qt.rgba(0xbe / 255, 0x83 / 255, 0x20 / 255, 1) : root.hovered ? "#1c1c20" : Theme.rowBase
        scale: root.hovered && Settings.hoverAnimations ? 1.02 : 1
        Behavior on color { ColorAnimation { duration: 160 } }
        Behavior on scale { NumberAnimation { duration: 140; easing.type: Easing.OutQuad } }

        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler { onTapped: root.tap() }
        FocusRing { control: root.list; marks: root.ListView.isCurrentItem; radius: 18; gap: -1 }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14

            Rectangle {
                visible: Settings.showChannelLogos
                width: 50
                height: 60
                radius: 14
                color: Theme.faintFill
                Accessible.ignored: true
                RemoteImage {
                    id: logoImage
                    anchors.fill: parent
                    anchors.margins: 4
                    address: root.logo
                    fillMode: Image.PreserveAspectFit
                }
                PlayerIcon {
                    anchors.centerIn: parent
                    visible: !logoImage.shown
                    name: "tv"
                    size: 24
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: card.width - 50 - 14 - 12 - buttons.width - 28
                MarqueeText {
                    width: parent.width
                    text: root.name
                    pixelSize: 20
                    weight: root.selected ? Font.ExtraBold : Font.Medium
                    allowMarquee: root.hovered
                }
                UiText {
                    objectName: "nowTitle"
                    visible: root.nowTitle !== "" && Settings.showEpgLine
                    width: parent.width
                    text: root.nowTitle
                    textFormat: Text.PlainText
                    pixelSize: 14
                    opacity: root.selected ? 0.92 : 0.6
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            FavoriteButton {
                isFavorite: root.favorite
                size: 38
                iconSize: 23
                radius: 13
                onToggle: root.toggleFavorite()
            }
            OverlayIconButton {
                visible: root.removable
                size: 38
                iconSize: 20
                radius: 13
                tooltip: L10n.tr("common_remove_from_keep_watching")
                onPressed: root.remove()
            }
        }
    }
}
