import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Screens

// What the search found: one list of headings and rows of tiles, built as they scroll into view.
Item {
    id: root

    signal open(int row, int column)
    signal toggleFavorite(int row, int column)
    property HomeSearchResults results
    // A section is still being indexed: the search waits for it.
    property bool waiting: false

    LoadingMark {
        objectName: "homeSearchWaiting"
        visible: root.waiting
        x: 56
    }
    UiText {
        objectName: "homeNothingFound"
        visible: !root.waiting && root.results && root.results.empty
        x: 56
        text: L10n.tr("home_nothing_found")
        pixelSize: 15
        color: Theme.mutedText
    }

    ListView {
        id: list
        objectName: "homeSearchResults"
        anchors.fill: parent
        anchors.leftMargin: 56
        anchors.rightMargin: 56
        clip: true
        bottomMargin: 12
        spacing: 12
        model: root.results
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Component.onCompleted: root.results.availableWidth = Qt.binding(() => list.width)

        // The rows' Loaders make the tiles, which read the row through its id;
        // the linter cannot follow that.
        // qmllint disable unqualified
        delegate: Loader {
            id: row
            required property int index
            required property string kind
            required property string title
            required property var items
            width: ListView.view.width
            sourceComponent: kind === "heading" ? heading : tiles

            Component {
                id: heading
                UiText {
                    text: row.title
                    pixelSize: 17
                    font.weight: 800
                    topPadding: row.index > 0 ? 10 : 0
                }
            }
            Component {
                id: tiles
                Row {
                    spacing: 12
                    Repeater {
                        model: row.items
                        delegate: Loader {
                            id: tile
                            required property var modelData
                            required property int index
                            sourceComponent: row.kind === "channels" ? channel : poster
                            Component {
                                id: channel
                                ChannelLogoCard {
                                    width: root.results.channelTileWidth
                                    height: root.results.channelTileHeight
                                    item: tile.modelData
                                    isFavorite: tile.modelData.favorite
                                    onTap: root.open(row.index, tile.index)
                                    onToggleFavorite: root.toggleFavorite(row.index, tile.index)
                                }
                            }
                            Component {
                                id: poster
                                PosterCard {
                                    width: 129
                                    height: 129 * 1.5
                                    item: tile.modelData
                                    isFavorite: tile.modelData.favorite
                                    onTap: root.open(row.index, tile.index)
                                    onToggleFavorite: root.toggleFavorite(row.index, tile.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
