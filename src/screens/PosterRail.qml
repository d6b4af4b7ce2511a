import QtQuick
import Tovik.UiKit
import Tovik.Screens

// A home row of posters that scrolls itself endlessly at its own speed.
Item {
    id: root

    signal tapped(int index)
    property string name
    property HomeItemListModel items
    property real speed: 34
    property real gap: 3
    property bool running: true
    // What the rail fades out into at its ends.
    property Item backdrop: null
    // Its list is still on its way: a turning mark and a word say so.
    property bool loading: false
    readonly property real posterWidth: 2 * height / 3

    AutoScrollStrip {
        id: strip
        anchors.fill: parent
        visible: root.items && root.items.count > 0
        running: root.running
        backdrop: root.backdrop
        itemCount: root.items ? root.items.count : 0
        itemExtent: root.posterWidth + root.gap
        speed: root.speed
        rowInset: 20
        name: root.name
        onActivated: index => root.tapped(index)
        // The cards are made by the strip's own Loader and read this view
        // through its ids, which the linter cannot follow.
        // qmllint disable unqualified
        itemBuilder: Component {
            Item {
                property int itemIndex: 0
                readonly property string title: poster.item && poster.item.name ? poster.item.name : ""
                width: strip.itemExtent
                height: strip.height
                LandscapePosterCard {
                    id: poster
                    tabStop: false
                    width: root.posterWidth
                    height: parent.height
                    cardWidth: root.posterWidth
                    item: root.items.revision, root.items.cardAt(parent.itemIndex).item
                    onTap: root.tapped(parent.itemIndex)
                }
            }
        }
    }
    LoadingMark {
        objectName: "railLoadingMark"
        visible: root.loading && !strip.visible
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
    }
}
