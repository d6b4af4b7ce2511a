import QtQuick
import Tovik.UiKit
import Tovik.Screens

// The rows of the home body, each only when its setting is on, centred in it.
Item {
    id: root

    property HomeScreenState home
    // The page background the rows' strips fade out into.
    property Item backdrop: null
    property bool running: true

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 7

        Column {
            objectName: "sportsRow"
            visible: root.home.sportsRowShown
            width: parent.width
            height: root.home.sportsRowHeight
            spacing: 4
            RowTitle { text: L10n.tr("matches_row") }
            SportsStrip {
                width: parent.width
                stripScale: root.home.sportsScale
                events: root.home.sportEvents
                loading: root.home.sportsLoading
                error: root.home.sportsError
                running: root.running
                backdrop: root.backdrop
                onTapped: index => root.home.openSportEventAt(index)
            }
        }
        Column {
            objectName: "moviesRow"
            visible: root.home.moviesRowShown
            width: parent.width
            spacing: 4
            RowTitle { text: L10n.tr("new_movies") }
            PosterRail {
                name: L10n.tr("new_movies")
                objectName: "moviesRail"
                width: parent.width
                height: root.home.railHeight
                items: root.home.newMovies
                loading: root.home.moviesLoading
                speed: root.home.moviesRailSpeed
                running: root.running
                backdrop: root.backdrop
                onTapped: index => root.home.openRailItem("movies", index)
            }
        }
        Column {
            objectName: "seriesRow"
            visible: root.home.seriesRowShown
            width: parent.width
            spacing: 4
            RowTitle { text: L10n.tr("new_series") }
            PosterRail {
                name: L10n.tr("new_series")
                objectName: "seriesRail"
                width: parent.width
                height: root.home.railHeight
                items: root.home.newSeries
                loading: root.home.seriesLoading
                speed: root.home.seriesRailSpeed
                running: root.running
                backdrop: root.backdrop
                onTapped: index => root.home.openRailItem("series", index)
            }
        }
    }

    component RowTitle: Item {
        property alias text: title.text
        width: parent ? parent.width : 0
        height: 28
        UiText {
            id: title
            Accessible.role: Accessible.Heading
            anchors.left: parent.left
            anchors.leftMargin: 56
            anchors.verticalCenter: parent.verticalCenter
            pixelSize: 17
            font.weight: 800
        }
    }
}
