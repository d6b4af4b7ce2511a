pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit
import Tovik.Playback
import Tovik.SettingsPages

// The one entry to every settings page: a grid of tiles, one per page.
Rectangle {
    id: hub

    objectName: "settingsHub"

    // Given by the route; the hub's state and rows work with it.
    property SettingsPageServicesHolder services
    property CatalogRepository repository: null

    color: Theme.pageBase

    FirstFocus { page: hub; item: grid }

    SettingsHubScreenState {
        id: screen
        services: hub.services
        repository: hub.repository
    }

    AppBackground {
        anchors.fill: parent
        tone: BackgroundTone.Settings
    }
    GridView {
        id: grid
        objectName: "hubGrid"
        readonly property real inset: screen.sideInset(hub.width)
        // The cells carry the 14 px gap after each tile, so the view is one gap wider than the tiles.
        readonly property real tileArea: hub.width - 2 * inset
        readonly property real tileWidth: screen.tileWidth(tileArea)

        anchors.fill: parent
        anchors.leftMargin: inset
        anchors.rightMargin: inset - 14
        topMargin: 92
        bottomMargin: 32
        cellWidth: tileWidth + 14
        cellHeight: tileWidth / 1.45 + 14
        boundsBehavior: Flickable.StopAtBounds
        model: screen.tiles
        delegate: Item {
            id: cell
            required property int index
            required property string title
            required property string icon
            width: grid.cellWidth
            height: grid.cellHeight
            SettingsHubTile {
                x: grid.effectiveLayoutDirection === Qt.RightToLeft ? 14 : 0
                objectName: "hubTile" + cell.index
                width: grid.tileWidth
                height: grid.tileWidth / 1.45
                title: cell.title
                icon: cell.icon
                onTap: screen.open(cell.index)
            }
        }
    }
    AppScrollbar {
        flickable: grid
    }
    SettingsHeaderBar {
        width: parent.width
        title: L10n.tr("common_settings")
        titleSize: 26
    }
}
