pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Playback
import Tovik.Screens

// The catalogue browse page: the category sidebar on the start side, a header
// with search, refresh, multi-view and sort, and the grid of the catalogue.
// CatalogScreenState holds every rule; this file lays it out.
FocusScope {
    id: root

    property CatalogRepository repository
    property string mode
    readonly property alias screenState: screen
    readonly property alias grid: grid

    focus: true
    Component.onCompleted: screen.start()

    FirstFocus { page: root; item: grid }

    CatalogScreenState {
        id: screen
        repository: root.repository
        mode: root.mode
        onCategoryLocked: (id) => ParentalPin.askParentalPin(root, L10n.tr("common_category_locked"),
                                                              function (ok) { if (ok) screen.unlockCategory(id) })
        onSnack: (text) => UiKit.showInfoSnack(root, text)
    }

    AppBackground {
        anchors.fill: parent
        tone: BackgroundTone.Flat
    }

    // A failed load: its message and a retry, nothing else.
    LoadErrorView {
        visible: screen.error !== ""
        anchors.fill: parent
        message: screen.error
        onRetry: screen.reload()
    }

    Row {
        visible: screen.error === ""
        anchors.fill: parent

        Item {
            id: sidebarSlot
            width: screen.sidebarOpen ? 392 : 0
            height: parent.height
            clip: true
            Behavior on width {
                NumberAnimation { duration: 520; easing.type: Easing.Bezier; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1] }
            }
            CategorySidebar {
                width: 392
                height: parent.height
                visible: sidebarSlot.width > 0
                sidebar: screen.sidebar
                onSelect: (id) => screen.chooseCategory(id)
                onClose: screen.sidebarOpen = false
            }
        }

        Column {
            id: main
            width: parent.width - sidebarSlot.width
            height: parent.height

            Item {
                id: header
                width: parent.width
                height: 84

                ToolbarIconButton {
                    objectName: "categoriesButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 26
                    y: 17
                    visible: opacity > 0
                    opacity: screen.sidebarOpen ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: 180 } }
                    tooltip: L10n.tr("categories")
                    action: screen.sidebarOpen ? null : function () { screen.sidebarOpen = true }
                    icon: SvgIcon { svg: Icons.themedStrokeIcon('<path d="M4 7h16M4 12h16M4 17h16"/>'); size: 30 }
                }

                Row {
                    id: tools
                    anchors.right: parent.right
                    anchors.rightMargin: 36
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 18

                    SearchBox {
                        objectName: "gridSearch"
                        width: 260
                        anchors.verticalCenter: parent.verticalCenter
                        hint: screen.searchHint
                        onChanged: (text) => screen.setQuery(text)
                    }
                    ToolbarIconButton {
                        objectName: "refreshButton"
                        anchors.verticalCenter: parent.verticalCenter
                        tooltip: L10n.tr("common_refresh_lists")
                        action: screen.loading ? null : function () { screen.reload() }
                        icon: RefreshSpinner { busy: screen.loading }
                    }
                    ToolbarIconButton {
                        objectName: "multiViewButton"
                        visible: screen.mode === "live"
                        anchors.verticalCenter: parent.verticalCenter
                        tooltip: L10n.tr("multi_view")
                        action: function () { screen.openMultiView() }
                        icon: KitIcon { name: "multiView"; size: 26 }
                    }
                    CatalogSortMenu {
                        anchors.verticalCenter: parent.verticalCenter
                        labels: screen.sortLabels
                        current: screen.sortIndex
                        onChosen: (order) => screen.changeSort(order)
                    }
                }

                UiText {
                    objectName: "catalogTitle"
                    Accessible.role: Accessible.Heading
                    anchors.left: parent.left
                    anchors.leftMargin: 36 + (screen.sidebarOpen ? 0 : 64)
                    anchors.right: tools.left
                    anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: screen.title
                    pixelSize: 28
                    font.weight: Font.Black
                }
            }

            Item {
                width: parent.width
                height: 2
                Rectangle {
                    visible: screen.releaseFetchBusy
                    height: 2
                    width: parent.width / 3
                    color: Theme.highlightGold
                    NumberAnimation on x {
                        running: screen.releaseFetchBusy
                        from: 0; to: main.width * 2 / 3
                        duration: 900
                        loops: Animation.Infinite
                    }
                }
            }

            Item {
                width: parent.width
                height: parent.height - header.height - 2

                UiText {
                    visible: screen.preparing
                    anchors.centerIn: parent
                    text: L10n.tr("common_preparing_list")
                    pixelSize: 18
                }
                UiText {
                    visible: !screen.preparing && grid.count === 0
                    anchors.centerIn: parent
                    text: screen.emptyText
                    pixelSize: 18
                }

                GridView {
                    id: grid
                    objectName: "catalogGrid"

                    readonly property real startPadding: 14
                    readonly property real endPadding: 10
                    readonly property int columns: screen.gridColumns(width, startPadding + endPadding,
                                                                                  screen.tileWidth)
                    readonly property real tileWidth: (width - startPadding - endPadding - 12 * (columns - 1)) / columns
                    readonly property real ratio: screen.mode === "live" ? 1.58 : 2 / 3

                    visible: !screen.preparing
                    anchors.fill: parent
                    // Each cell carries its 12 px gap on its right, the last one into the margin.
                    leftMargin: LayoutMirroring.enabled ? endPadding : startPadding
                    rightMargin: (LayoutMirroring.enabled ? startPadding : endPadding) - 12
                    bottomMargin: 148
                    cellWidth: tileWidth + 12
                    cellHeight: tileWidth / ratio + 12
                    clip: true
                    model: screen.grid
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    // The keys keep the current tile clear of the dock.
                    highlightRangeMode: GridView.ApplyRange
                    preferredHighlightBegin: 0
                    preferredHighlightEnd: height - bottomMargin
                    highlightMoveDuration: 0
                    cacheBuffer: 400
                    reuseItems: true
                    Accessible.role: Accessible.List
                    Accessible.name: screen.title
                    delegate: screen.mode === "live" ? channelTile : posterTile
                    ScrollBar.vertical: ScrollBar {
                        policy: grid.contentHeight > grid.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }

                    ItemViewKeys {
                        view: grid
                        onActivated: index => screen.openItem(index)
                        onFavoriteToggled: index => screen.toggleFavorite(index)
                    }
                }
            }
        }
    }

    Component {
        id: posterTile
        Item {
            id: tile
            required property int index
            required property string name
            required property string logo
            required property string rating
            required property bool favorite

            width: grid.cellWidth
            height: grid.cellHeight
            Accessible.role: Accessible.ListItem
            Accessible.name: tile.name
            PosterCard {
                id: tileCard
                width: grid.tileWidth
                height: grid.cellHeight - 12
                activeFocusOnTab: false
                item: tile
                isFavorite: tile.favorite
                removeAction: screen.showsRemove ? function () { root.askRemoval(tile.index) } : null
                onTap: { grid.currentIndex = tile.index; screen.openItem(tile.index) }
                onToggleFavorite: screen.toggleFavorite(tile.index)
            }
            FocusRing { target: tileCard; control: grid; marks: grid.currentIndex === tile.index; radius: 18; gap: -1 }
        }
    }

    Component {
        id: channelTile
        Item {
            id: channel
            required property int index
            required property string name
            required property string logo
            required property bool favorite

            width: grid.cellWidth
            height: grid.cellHeight
            Accessible.role: Accessible.ListItem
            Accessible.name: channel.name
            ChannelLogoCard {
                id: channelCard
                width: grid.tileWidth
                height: grid.cellHeight - 12
                activeFocusOnTab: false
                item: channel
                isFavorite: channel.favorite
                removeAction: screen.showsRemove ? function () { root.askRemoval(channel.index) } : null
                onTap: { grid.currentIndex = channel.index; screen.openItem(channel.index) }
                onToggleFavorite: screen.toggleFavorite(channel.index)
            }
            FocusRing { target: channelCard; control: grid; marks: grid.currentIndex === channel.index; radius: 18; gap: -1 }
        }
    }

    function askRemoval(row) {
        removal.row = row
        removal.text = screen.removalText(row)
        removal.open()
    }

    // The sidebar's shadow over the content, outside its clipped slot.
    Rectangle {
        id: sidebarShadow
        readonly property bool mirrored: LayoutMirroring.enabled
        visible: screen.error === "" && sidebarSlot.width > 0
        anchors.left: parent.left
        anchors.leftMargin: sidebarSlot.width
        width: 18
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: sidebarShadow.mirrored ? "transparent" : Qt.rgba(0, 0, 0, 0.35) }
            GradientStop { position: 1; color: sidebarShadow.mirrored ? Qt.rgba(0, 0, 0, 0.35) : "transparent" }
        }
    }

    // Over the content along the bottom, in the error view as well; its section
    // tiles switch the catalogue in place.
    BottomDock {
        id: dock
        objectName: "catalogDock"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        availableWidth: root.width
        showToggle: true
        startHidden: screen.dockStartsHidden
        selectedKey: screen.mode
        entries: [
            { labelKey: "home", routeKey: "tovik", selected: false, enabled: true, onTap: function () { screen.close() } },
            { labelKey: "live_tv", routeKey: "live", selected: false, enabled: true, onTap: function () { screen.mode = "live" } },
            { labelKey: "movies", routeKey: "movies", selected: false, enabled: true, onTap: function () { screen.mode = "movies" } },
            { labelKey: "common_series", routeKey: "series", selected: false, enabled: true, onTap: function () { screen.mode = "series" } },
            { labelKey: "settings", routeKey: "settings", selected: false, enabled: true, onTap: function () { screen.openSettings() } }
        ]
    }

    DownloadConfirmDialog {
        id: removal
        property int row: -1
        title: L10n.tr("common_remove_from_keep_watching")
        confirmLabel: L10n.tr("common_remove")
        onConfirmed: screen.removeFromKeepWatching(row)
    }
}
