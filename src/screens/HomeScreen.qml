pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Playback
import Tovik.Screens

// The first page of an account: clock, search, top-bar buttons, the rows of
// today's sport and new films and series, and the dock. Laid out on a canvas
// 1265 wide that a narrower window shrinks.
Rectangle {
    id: root
    objectName: "homeScreen"

    // The account's CatalogRepository.
    property CatalogRepository repository
    signal openAccounts()

    readonly property alias screenState: home
    readonly property real canvasScale: HomeFormulas.canvasScale(width)
    // The rails and the strip stop while the window is hidden or a page covers this one.
    readonly property bool tickersRunning: enabled && visible && Window.window !== null
        && Window.window.visible && Window.window.visibility !== Window.Minimized

    color: Theme.pageBase

    // The keys start in the rows (or the retry of a failed load) once they are there.
    FirstFocus { page: root; item: home.busy ? null : body }

    HomeScreenState {
        id: home
        repository: root.repository
        bodyHeight: body.height
        onAccountsRequested: root.openAccounts()
    }

    AppBackground {
        id: background
        anchors.fill: parent
        tone: BackgroundTone.Plain
    }

    Item {
        id: canvas
        width: root.width / root.canvasScale
        height: root.height / root.canvasScale
        scale: root.canvasScale
        transformOrigin: Item.TopLeft

        UiText {
            id: clock
            objectName: "homeClock"
            visible: home.showClock
            anchors.left: parent.left
            anchors.leftMargin: 56
            y: 50
            text: home.clockText
            Accessible.role: Accessible.Clock
            pixelSize: 20
            font.weight: 800
        }
        UiText {
            objectName: "homeDate"
            visible: home.showClock
            anchors.left: parent.left
            anchors.leftMargin: 166
            y: 50
            text: home.dateText
            pixelSize: 20
            font.weight: 700
        }

        SearchBox {
            id: search
            objectName: "homeSearch"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 34
            boxWidth: 246
            boxHeight: 48
            hint: L10n.tr("search_everything")
            onChanged: text => home.onSearchChanged(text)
        }

        Row {
            objectName: "homeTopBar"
            anchors.right: parent.right
            anchors.rightMargin: 135
            y: 30
            spacing: 22

            ToolbarIconButton {
                objectName: "homeDownloads"
                tooltip: L10n.tr("common_downloads")
                icon: SvgIcon { svg: SignInIcons.named("download"); size: 25 }
                action: function () { home.openDownloads() }
            }
            Item { width: 88 - 2 * 22; height: 1 }
            ToolbarIconButton {
                objectName: "homeRefresh"
                tooltip: L10n.tr("common_refresh_lists")
                icon: RefreshSpinner { busy: home.refreshing; width: 25; height: 25 }
                enabledOverride: !home.refreshing
                action: function () { home.refreshAllLists() }
            }
            ToolbarIconButton {
                objectName: "homeSubscription"
                tooltip: L10n.tr("common_subscription")
                icon: SvgIcon { svg: SignInIcons.named("person"); size: 25; IconTheme.color: Theme.accent }
                action: function () { home.openSubscription() }
            }
            ToolbarIconButton {
                objectName: "homeAccounts"
                tooltip: L10n.tr("account_list")
                icon: SvgIcon {
                    size: 25
                    svg: Icons.settingsStrokeIcon("<circle cx=\"12\" cy=\"11.3\" r=\"4.3\"/>"
                        + "<path d=\"M4 25.3c1.2-4 4.1-6.1 8-6.1s6.8 2.1 8 6.1\"/>"
                        + "<path d=\"M20.7 7.5a4.3 4.3 0 0 1 0 8M23.3 19.6c2.4.8 4 2.7 4.7 5.7\"/>")
                }
                action: function () { home.openAccounts() }
            }
        }

        Item {
            id: body
            objectName: "homeBody"
            anchors.top: parent.top
            anchors.topMargin: 94
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 138
            width: parent.width

            BusyIndicator {
                anchors.centerIn: parent
                visible: home.busy
                running: visible
                Accessible.name: L10n.tr("home_loading_catalogues")
            }
            LoadErrorView {
                anchors.fill: parent
                visible: !home.busy && home.error !== ""
                message: home.error
                onRetry: home.loadAtStart()
            }
            HomeSearchList {
                anchors.fill: parent
                visible: !home.busy && home.error === "" && home.query !== ""
                results: home.searchResults
                waiting: home.searchWaiting
                onOpen: (row, column) => home.openSearchResult(row, column)
                onToggleFavorite: (row, column) => home.toggleSearchFavorite(row, column)
            }
            HomeRows {
                anchors.fill: parent
                visible: !home.busy && home.error === "" && home.query === ""
                home: home
                backdrop: background
                running: root.tickersRunning && visible
            }
        }

        Rectangle {
            objectName: "homeNotice"
            visible: home.noticeText !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            radius: 18
            height: Math.max(32, notice.implicitHeight + 12)
            width: notice.implicitWidth + 36
            color: Qt.rgba(0.05, 0.05, 0.06, 0.92)
            border.width: 1
            border.color: Theme.outline
            UiText {
                id: notice
                anchors.centerIn: parent
                text: home.noticeText
                pixelSize: 16
                font.weight: 800
            }
        }
    }

    BottomDock {
        id: dock
        objectName: "homeDock"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        availableWidth: root.width
        startHidden: home.dockStartsHidden
        showToggle: home.dockStartsHidden
        entries: [
            { labelKey: "home", routeKey: "tovik", selected: true, enabled: true, onTap: function () {} },
            { labelKey: "live_tv", routeKey: "live", selected: false, enabled: true, onTap: function () { home.openCatalog("live") } },
            { labelKey: "movies", routeKey: "movies", selected: false, enabled: true, onTap: function () { home.openCatalog("movies") } },
            { labelKey: "common_series", routeKey: "series", selected: false, enabled: true, onTap: function () { home.openCatalog("series") } },
            { labelKey: "settings", routeKey: "settings", selected: false, enabled: true, onTap: function () { home.openSettings() } }
        ]
    }
}
