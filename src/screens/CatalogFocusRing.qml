import QtQuick
import Tovik.UiKit

// Marks the grid tile the arrow keys have reached.
Rectangle {
    anchors.fill: parent
    anchors.rightMargin: 12
    anchors.bottomMargin: 12
    radius: 18
    color: "transparent"
    border.width: 3
    border.color: Theme.highlightGold
}
