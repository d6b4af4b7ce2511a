pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.Playback

// Two or four live channels side by side. MultiViewScreenState holds every
// rule; this file lays the tiles out and passes the viewer's actions on.
FocusScope {
    id: root

    // Given by the route, and written straight into the state: its parts are
    // made over the services before any binding reads it.
    property alias services: screen.services
    property var liveLists
    property string startChannelId
    readonly property alias screenState: screen

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: (event) => { event.accepted = screen.handleKey(event.key, root.Window.activeFocusItem, root) }

    MultiViewScreenState {
        id: screen
        liveLists: root.liveLists
        startChannelId: root.startChannelId
    }

    FocusReturn { item: root }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBase
    }
    AppBackground {
        anchors.fill: parent
        tone: BackgroundTone.Plain
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The top bar; full screen hides it, so F and Escape are the ways out.
        RowLayout {
            visible: !screen.fullScreen
            Layout.fillWidth: true
            Layout.preferredHeight: 78
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 0

            ToolbarIconButton {
                icon: KitIcon { name: "back"; size: 28 }
                tooltip: L10n.tr("common_back")
                action: function () { screen.closeScreen() }
            }
            Item { implicitWidth: 18 }
            UiText {
                text: L10n.tr("multi_view").toUpperCase()
                Accessible.role: Accessible.Heading
                pixelSize: 22
                font.weight: Font.Black
            }
            Item { Layout.fillWidth: true }
            MultiViewToolbarButton {
                label: L10n.tr("multi_view_2_screens")
                selected: screen.tileCount === 2
                onClicked: screen.closeTilesFrom(2)
            }
            Item { implicitWidth: 10 }
            MultiViewToolbarButton {
                label: L10n.tr("multi_view_4_screens")
                selected: screen.tileCount === 4
                onClicked: screen.closeTilesFrom(4)
            }
            Item { implicitWidth: 18 }
            ToolbarIconButton {
                icon: KitIcon { name: "close"; size: 26 }
                tooltip: L10n.tr("multi_view_close_all")
                action: function () { screen.closeAllTiles() }
            }
            Item { implicitWidth: 12 }
            ToolbarIconButton {
                icon: PlayerIcon { name: "fullscreen"; size: 28 }
                tooltip: L10n.tr("fullscreen") + " (F)"
                action: function () { screen.setMultiViewFullscreen(true) }
            }
        }

        Item {
            id: tileArea
            readonly property real gap: 12
            readonly property real inset: screen.fullScreen ? 0 : 12
            readonly property int rows: screen.tileCount === 4 ? 2 : 1
            readonly property real tileWidth: (width - 2 * inset - gap) / 2
            readonly property real tileHeight: (height - 2 * inset - (rows - 1) * gap) / rows
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: screen.tiles
                delegate: MultiViewTile {
                    id: tile
                    required property int index
                    required hasChannel
                    required name
                    required surface
                    required audio
                    readonly property bool alone: screen.enlargedTile === tile.index
                    visible: screen.enlargedTile >= 0 ? alone : tile.index < screen.tileCount
                    enlarged: alone
                    x: alone ? tileArea.inset : tileArea.inset + (tile.index % 2) * (tileArea.tileWidth + tileArea.gap)
                    y: alone ? tileArea.inset : tileArea.inset + Math.floor(tile.index / 2) * (tileArea.tileHeight + tileArea.gap)
                    width: alone ? tileArea.width - 2 * tileArea.inset : tileArea.tileWidth
                    height: alone ? tileArea.height - 2 * tileArea.inset : tileArea.tileHeight
                    onPick: screen.chooseTileChannel(tile.index)
                    onSelectAudio: screen.selectAudioTile(tile.index)
                    onToggleEnlarge: screen.toggleEnlarge(tile.index)
                    onClose: screen.closeTile(tile.index)
                }
            }
        }
    }

    MultiViewChannelPicker {
        id: picker
        anchors.fill: parent
        visible: screen.pickingTile >= 0
        channels: screen.picker
        // Keys go back to the page once the picker is gone.
        onVisibleChanged: {
            if (!visible) {
                picker.focus = false
                root.forceActiveFocus()
            }
        }
        onQueryEdited: (query) => screen.setPickerQuery(query)
        onPicked: (row) => screen.pickChannel(row)
        onDismissed: screen.closePicker()
        // Escape reaches the tiles behind the picker first.
        keyFilter: function (key) { return screen.handleKey(key, root.Window.activeFocusItem, root) }
    }
}
