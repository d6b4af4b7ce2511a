pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Tovik.UiKit
import Tovik.Playback
import Tovik.Screens

// One film or series: backdrop, poster with stars, the information rows and
// plot, the play and download buttons, and a series' seasons and episodes.
// DetailScreenState holds every rule; this file lays it out.
FocusScope {
    id: root

    property CatalogRepository repository
    property var item
    readonly property alias screenState: screen
    readonly property bool showCast: Settings.showCast

    focus: true
    Component.onCompleted: screen.start()

    // The keys start on play (a series: its seasons) once the details are there.
    FirstFocus { page: root; item: body }

    DetailScreenState {
        id: screen
        repository: root.repository
        item: root.item
    }

    Rectangle {
        anchors.fill: parent
        color: "#ff05060f"
    }
    // The dimmed, optionally blurred picture behind everything.
    Item {
        id: backdrop
        readonly property real blur: Settings.detailBlur / 4
        anchors.fill: parent
        RemoteImage {
            id: backdropPicture
            anchors.fill: parent
            address: screen.backdrop
            opacity: 0.36
            visible: shown && backdrop.blur <= 0
        }
        FastBlur {
            anchors.fill: parent
            source: backdropPicture
            radius: backdrop.blur
            opacity: 0.36
            visible: backdropPicture.shown && backdrop.blur > 0
        }
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(5 / 255, 6 / 255, 15 / 255, 179 / 255)
    }

    Item {
        id: header
        width: parent.width
        height: Math.max(title.implicitHeight, favorite.height) + 20
        ToolbarIconButton {
            id: back
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 20
            y: 14
            tooltip: L10n.tr("common_back")
            action: function () { screen.close() }
            icon: KitIcon { name: "strokeBack"; size: 26 }
        }
        UiText {
            id: title
            Accessible.role: Accessible.Heading
            anchors.left: back.right
            anchors.leftMargin: 10
            anchors.right: favorite.left
            anchors.rightMargin: 10
            anchors.verticalCenter: back.verticalCenter
            text: screen.name
            horizontalAlignment: Text.AlignLeft  // the page's start side, whatever the script of the name
            pixelSize: 26
            font.weight: Font.ExtraBold
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        FavoriteButton {
            id: favorite
            objectName: "favoriteButton"
            activeFocusOnTab: true
            anchors.right: parent.right
            anchors.rightMargin: 28
            y: 14
            size: 112
            iconSize: 66
            radius: 32
            isFavorite: screen.isFavorite
            onToggle: screen.toggleFavorite()
        }
    }

    RefreshSpinner {
        visible: screen.loading
        anchors.centerIn: parent
        busy: screen.loading
    }

    Flickable {
        id: body
        objectName: "detailBody"
        visible: !screen.loading
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 48
        clip: true

        Column {
            id: content
            x: 44
            y: 8
            width: body.width - 88

            Item {
                width: parent.width
                height: Math.max(posterColumn.height, information.height)

                Column {
                    id: posterColumn
                    anchors.left: parent.left
                    width: 230
                    spacing: 16
                    Rectangle {
                        width: 230
                        height: 345
                        radius: 14
                        color: Theme.frameFill
                        clip: true
                        UiText {
                            visible: screen.logo === ""
                            anchors.centerIn: parent
                            text: "TOVIK"
                            font.weight: Font.Black
                            pixelSize: 28
                        }
                        RemoteImage {
                            anchors.fill: parent
                            address: screen.logo
                            visible: shown
                        }
                    }
                    RatingStars {
                        visible: Settings.showRatingStars
                        width: parent.width
                        steps: screen.ratingSteps
                        starSize: 22
                        centred: true
                    }
                }

                Column {
                    id: information
                    anchors.left: posterColumn.right
                    anchors.leftMargin: 38
                    anchors.right: parent.right

                    UiText {
                        visible: screen.errorText !== ""
                        width: parent.width
                        bottomPadding: 14
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        text: screen.errorText
                        color: "#ffff8a80"
                        pixelSize: 16
                    }
                    Item {
                        visible: !screen.isSeries
                        width: parent.width
                        height: playRow.height + 24
                        Row {
                            id: playRow
                            y: 6
                            anchors.right: parent.right
                            spacing: 12
                            PrimaryButton {
                                objectName: "playButton"
                                width: Math.max(200, implicitWidth)
                                height: 52
                                label: screen.playLabel
                                iconName: "play"
                                onTap: screen.play()
                            }
                            DownloadButton {
                                visible: Settings.showDownloadButton
                                anchors.verticalCenter: parent.verticalCenter
                                item: screen.item
                                subtitle: screen.genre
                                offerDownloadsLink: true
                                sideMenu: true
                            }
                        }
                    }
                    DetailInfoRow { visible: root.showCast; width: parent.width; label: L10n.tr("detail_director"); value: screen.director }
                    DetailInfoRow { width: parent.width; label: L10n.tr("detail_released"); value: screen.releaseDate }
                    DetailInfoRow { width: parent.width; label: L10n.tr("detail_runtime"); value: screen.runtime }
                    DetailInfoRow { width: parent.width; label: L10n.tr("detail_genre"); value: screen.genre }
                    DetailInfoRow { visible: root.showCast; width: parent.width; label: L10n.tr("detail_cast"); value: screen.cast }
                    UiText {
                        objectName: "plot"
                        width: parent.width
                        topPadding: 10
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        text: screen.plot
                        pixelSize: 17
                        lineHeight: 1.5
                        maximumLineCount: Settings.fullPlot ? 100000 : 6
                        elide: Text.ElideRight
                    }
                }
            }

            Item { width: 1; height: 30; visible: screen.isSeries }
            // The season pills, wrapping, every row centred.
            Item {
                id: seasonPills
                objectName: "seasonPills"
                readonly property real pillHeight: 51
                property var places: []
                visible: screen.isSeries && screen.seasons.length > 0
                width: parent.width
                height: places.length > 0 ? places[places.length - 1].y + pillHeight + 24 : 0

                function relayout() {
                    const widths = []
                    for (let i = 0; i < pills.count; ++i) {
                        const pill = pills.itemAt(i)
                        widths.push(pill ? pill.implicitWidth : 0)
                    }
                    places = screen.pillPlaces(widths, pillHeight, width, 15)
                }
                onWidthChanged: relayout()

                Repeater {
                    id: pills
                    model: screen.seasons
                    onItemAdded: seasonPills.relayout()
                    onItemRemoved: seasonPills.relayout()
                    delegate: PillButton {
                        id: pill
                        required property int modelData
                        required property int index
                        readonly property point place: seasonPills.places[index] ?? Qt.point(0, 0)
                        objectName: "season" + modelData
                        x: LayoutMirroring.enabled ? seasonPills.width - place.x - width : place.x
                        y: place.y
                        width: implicitWidth
                        height: seasonPills.pillHeight
                        label: L10n.trArgs("detail_season_0", [modelData])
                        selected: modelData === screen.selectedSeason
                        onTap: screen.selectSeason(modelData)
                        onImplicitWidthChanged: seasonPills.relayout()
                    }
                }
            }
            UiText {
                visible: screen.isSeries && episodeList.count === 0
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: L10n.tr("detail_no_episodes")
                pixelSize: 17
            }
            Column {
                visible: screen.isSeries
                width: parent.width
                spacing: 12
                Repeater {
                    id: episodeList
                    model: screen.episodes
                    delegate: EpisodeCard {
                        required property int index
                        required property var model
                        width: content.width
                        item: model.item
                        number: model.number
                        logo: model.logo
                        ratingSteps: model.ratingSteps
                        runtime: model.runtime
                        plot: model.plot
                        highlighted: model.highlighted
                        resumable: model.resumable
                        seriesName: screen.name
                        onTap: screen.playEpisode(index)
                    }
                }
            }
        }
    }
}
