import QtQuick
import Tovik.UiKit
import Tovik.Screens

// Today's matches scrolling by, or what the fetch is doing while there are none.
Item {
    id: root

    signal tapped(int index)
    property real stripScale: 1
    property SportEventListModel events
    property bool loading: false
    property string error: ""
    property bool running: true
    property Item backdrop: null

    height: 116 * stripScale

    AutoScrollStrip {
        id: strip
        objectName: "sportsStrip"
        anchors.fill: parent
        visible: root.events && root.events.count > 0
        running: root.running
        backdrop: root.backdrop
        itemCount: root.events ? root.events.count : 0
        itemExtent: 237 * root.stripScale
        speed: 34
        rowInset: 20
        name: L10n.tr("matches_row")
        onActivated: index => root.tapped(index)
        // The cards are made by the strip's own Loader and read this view
        // through its ids, which the linter cannot follow.
        // qmllint disable unqualified
        itemBuilder: Component {
            MatchCard {
                property int itemIndex: 0
                readonly property var card: root.events.revision, root.events.cardAt(itemIndex)
                cardScale: root.stripScale
                activeFocusOnTab: false
                title: card.title || ""
                subtitle: card.subtitle || ""
                dateText: card.dateText || ""
                channelsText: card.channelsText || ""
                live: card.live === true
                matched: card.matched === true
                stripeColor: card.stripeColor || Theme.neutralStripe
                onTap: root.tapped(itemIndex)
            }
        }
    }
    UiText {
        objectName: "sportsStatus"
        visible: !strip.visible
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        pixelSize: 13
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        text: root.loading ? L10n.tr("match_strip_fetching_today_s_sport")
                           : (root.error !== "" ? root.error : L10n.tr("match_strip_nothing_today"))
        color: !root.loading && root.error !== "" ? Theme.warning : Theme.mutedText
    }
}
