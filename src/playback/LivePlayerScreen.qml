pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.Playback

// The live player page: categories, channels and the player with the
// current channel's panel. LivePlayerScreenState holds every rule; this file
// lays the panels out and passes the viewer's actions on.
FocusScope {
    id: root

    // Given by the route, and written straight into the state: its parts are
    // made over the services before any binding reads it.
    property alias services: screen.services
    property string profileId
    property var liveLists
    property string startChannelId
    property string categoryId: "all"
    property string channelQuery
    readonly property alias screenState: screen
    readonly property bool playerOnly: screen.chrome.fullScreen || screen.chrome.miniPlayer

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: (event) => { event.accepted = screen.chrome.handleKey(event.key, root.Window.activeFocusItem, root) }

    LivePlayerScreenState {
        id: screen
        profileId: root.profileId
        liveLists: root.liveLists
        startChannelId: root.startChannelId
        categoryId: root.categoryId
        channelQuery: root.channelQuery
        onCategoryLocked: (id) => ParentalPin.askParentalPin(root, L10n.tr("common_category_locked"),
                                                              function (ok) { if (ok) screen.unlockCategory(id) })
    }

    FocusReturn { item: root }
    // Beside the panels Tab goes on in reading order; the player alone lands on play, as the film player.
    ControlsWake {
        page: root
        landing: root.playerOnly ? liveBar.playButton : null
        controlsShown: screen.chrome.controlsVisible
        onPressed: screen.chrome.showControlsAndArmHide()
    }

    Rectangle {
        anchors.fill: parent
        color: root.playerOnly ? "black" : Theme.pageBase
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: root.playerOnly ? 0 : 12
        spacing: 12

        // Categories.
        Rectangle {
            visible: !root.playerOnly
            Layout.preferredWidth: 340
            Layout.fillHeight: true
            radius: 22
            color: "#16161a"
            clip: true

            Rectangle {
                id: categoryHeader
                width: parent.width
                height: 92
                radius: 22
                color: "black"
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 12  // the search hint's room
                    anchors.rightMargin: 12
                    spacing: 14
                    HudIconButton {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "strokeBack"
                        iconSize: 30
                        tooltip: L10n.tr("common_back")
                        onPressed: screen.closeScreen()
                    }
                    SearchBox {
                        width: parent.width - 54 - 14
                        anchors.verticalCenter: parent.verticalCenter
                        hint: L10n.tr("live_player_search_categories")
                        text: screen.categoryQuery
                        onChanged: (text) => { screen.categoryQuery = text }
                    }
                }
            }
            ListView {
                id: categoryList
                objectName: "liveCategoryList"
                anchors.top: categoryHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                anchors.margins: 10
                clip: true
                spacing: 6
                model: screen.categories
                activeFocusOnTab: true
                keyNavigationEnabled: true
                Accessible.role: Accessible.List
                Accessible.name: L10n.tr("categories")
                ScrollBar.vertical: ScrollBar {}

                // F and Space stay the page's: full screen and play/pause.
                ItemViewKeys {
                    view: categoryList
                    spaceOpens: false
                    onActivated: index => categoryList.itemAtIndex(index).tap()
                }
                delegate: SectionTabRow {
                    id: tab
                    required property string categoryId
                    required property string name
                    required count
                    required selected
                    width: ListView.view.width - 20
                    x: 10
                    view: categoryList
                    kind: "live"
                    label: tab.name
                    onTap: screen.selectCategory(tab.categoryId)
                }
            }
        }

        // Channels.
        Rectangle {
            visible: !root.playerOnly
            Layout.fillWidth: true
            Layout.preferredWidth: 40
            Layout.fillHeight: true
            radius: 22
            color: "#e0101013"
            clip: true

            Rectangle {
                id: channelHeader
                width: parent.width
                height: 92
                radius: 22
                color: "#0b0b0d"
                SearchBox {
                    anchors.fill: parent
                    anchors.margins: 19
                    hint: L10n.tr("live_player_search_channels")
                    text: screen.channelQuery
                    onChanged: (text) => { screen.channelQuery = text }
                }
            }
            UiText {
                anchors.centerIn: channelList
                visible: channelList.count === 0
                text: L10n.tr("live_player_no_channels")
                pixelSize: 16
                opacity: 0.7
            }
            ListView {
                id: channelList
                objectName: "liveChannelList"
                anchors.top: channelHeader.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 10
                clip: true
                model: screen.channels
                activeFocusOnTab: true
                keyNavigationEnabled: true
                Accessible.role: Accessible.List
                Accessible.name: L10n.tr("live_player_channels")
                // In the panel's margin beside the rows, clear of the focus ring.
                ScrollBar.vertical: ScrollBar {
                    parent: channelList.parent
                    anchors.top: channelList.top
                    anchors.bottom: channelList.bottom
                    anchors.left: channelList.right
                    policy: channelList.contentHeight > channelList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                onContentYChanged: screen.growChannelList(contentY - originY, Math.max(0, contentHeight - height))
                Component.onCompleted: {
                    const row = screen.revealCurrentChannel()
                    if (row >= 0) {
                        currentIndex = row
                        positionViewAtIndex(row, ListView.Center)
                    }
                }

                // F and Space stay the page's (full screen, play/pause); Insert toggles the favourite.
                ItemViewKeys {
                    view: channelList
                    spaceOpens: false
                    favoriteKey: Qt.Key_Insert
                    onEndWanted: screen.showAllChannels()
                    onActivated: index => screen.switchToRow(index)
                    onFavoriteToggled: index => screen.toggleFavoriteAt(index)
                    onRemoveRequested: index => {
                        if (screen.categoryId === "__continue")
                            root.askRemoval(index, channelList.itemAtIndex(index).name)
                    }
                }
                delegate: LiveChannelRow {
                    id: row
                    required property int index
                    required name
                    required logo
                    required selected
                    required favorite
                    required nowTitle
                    width: ListView.view.width
                    list: channelList
                    removable: screen.categoryId === "__continue"
                    onTap: { channelList.currentIndex = row.index; screen.switchToRow(row.index) }
                    onToggleFavorite: screen.toggleFavoriteAt(row.index)
                    onRemove: root.askRemoval(row.index, row.name)
                }
            }
        }

        // The player and the current channel.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 46
            Layout.fillHeight: true
            spacing: 12

            Rectangle {
                id: playerFrame
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "black"
                radius: root.playerOnly ? 0 : 22
                border.width: root.playerOnly ? 0 : 6
                border.color: Theme.rowBase
                clip: true

                PlayerPicture {
                    id: playerArea
                    anchors.fill: parent
                    anchors.margins: playerFrame.border.width
                    screen: root.screenState
                    cursorShape: Qt.PointingHandCursor
                    subtitleLift: screen.chrome.controlsVisible ? liveBar.height + liveBar.anchors.bottomMargin : 0

                    PlayerControlsLayer {
                        anchors.fill: parent
                        chrome: screen.chrome

                        PlayerTopShade {
                            visible: screen.chrome.fullScreen
                            width: parent.width
                            height: 64
                            UiText {
                                x: 16
                                y: 14
                                width: parent.width - 32
                                text: screen.currentName
                                textFormat: Text.PlainText
                                pixelSize: 16
                                font.weight: Font.Bold
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }
                        }
                        LiveControlBar {
                            id: liveBar
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 16
                            height: implicitHeight
                            screen: root.screenState
                            fitLabel: screen.fit === "cover" ? L10n.tr("common_cover")
                                      : screen.fit === "fill" ? L10n.tr("common_stretch") : L10n.tr("common_fit")
                            onMultiView: screen.openMultiView()
                            onFitToggled: screen.cycleFit()
                        }
                    }
                    UiText {
                        x: 12
                        y: 12
                        visible: screen.chrome.fullScreen && !screen.chrome.miniPlayer && !screen.chrome.controlsVisible
                        text: screen.currentName
                        textFormat: Text.PlainText
                        pixelSize: 13
                        opacity: 0.7
                    }
                }
            }

            // The current channel and its guide.
            Rectangle {
                id: guidePanel
                readonly property real limit: Math.max(196, Math.min(420, parent.height * 0.42))
                visible: !root.playerOnly
                Layout.fillWidth: true
                Layout.preferredHeight: screen.guide.empty ? Math.min(limit, Math.max(196, emptyColumn.implicitHeight + 40)) : limit
                radius: 22
                color: "#e0101013"
                clip: true

                UiText {
                    id: guideTitle
                    x: 20
                    y: 20
                    width: parent.width - 40
                    text: screen.currentName
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.Heading
                    pixelSize: 22
                    font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                }
                Column {
                    id: emptyColumn
                    visible: screen.guide.empty
                    anchors.top: guideTitle.bottom
                    anchors.topMargin: 12
                    x: 20
                    width: parent.width - 40
                    UiText {
                        objectName: "guideMessage"
                        width: parent.width
                        text: screen.guide.loading ? L10n.tr("live_player_fetching_guide")
                              : screen.guide.message !== "" ? screen.guide.message
                              : L10n.tr("live_player_no_guide_channel")
                        wrapMode: Text.Wrap
                        pixelSize: 15
                        opacity: 0.6
                    }
                }
                ListView {
                    id: guideList
                    objectName: "guideList"
                    visible: !screen.guide.empty
                    anchors.top: guideTitle.bottom
                    anchors.topMargin: 12
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    x: 20
                    width: parent.width - 40
                    clip: true
                    model: screen.guide.rows
                    delegate: LiveGuideRow {
                        required times
                        required title
                        required current
                        required progress
                        width: ListView.view.width
                    }
                }
                // A channel's guide is brought to its programme on now once, a frame after it is shown.
                Timer {
                    id: guideScroll
                    property int tries: 0
                    interval: 16
                    onTriggered: {
                        const row = screen.guide.rowToScrollTo()
                        if (row < 0)
                            return
                        if (guideList.contentHeight > guideList.height) {
                            guideList.positionViewAtIndex(row, ListView.Center)
                            screen.guide.markScrolled()
                        } else if (++tries < 8) {
                            restart()
                        }
                    }
                }
                Connections {
                    target: screen.guide
                    function onScrollWanted() { guideScroll.tries = 0; guideScroll.restart() }
                }
            }
        }
    }

    function askRemoval(row, name) {
        removeDialog.row = row
        removeDialog.text = L10n.trArgs("live_player_remove_0_from_keep_watching", [name])
        removeDialog.open()
    }

    DownloadConfirmDialog {
        id: removeDialog
        property int row: -1
        title: L10n.tr("common_remove_from_keep_watching")
        confirmLabel: L10n.tr("common_remove")
        onConfirmed: screen.removeFromKeepWatchingAt(row)
    }
}
