pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// The rounded card of a section: its rows stand one under the other. Drawn
// without a layer, so a card of any height shows; the rows round their own
// ground where they meet the card's corners.
Item {
    id: card

    default property alias rows: column.data
    property real padding: 0
    readonly property real radius: 18

    implicitHeight: column.height + 2 * padding

    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: Theme.panelBase
        Accessible.ignored: true
    }
    Column {
        id: column
        x: card.padding
        y: card.padding
        width: parent.width - 2 * card.padding
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.faintBorder
        Accessible.ignored: true
    }
}
