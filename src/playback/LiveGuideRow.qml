import QtQuick
import Tovik.UiKit

// One programme of the live player's guide panel; the one on now is marked
// in gold with its progress under it.
Item {
    id: row

    property string times
    property string title
    property bool current
    property real progress

    implicitHeight: 46
    height: 46

    UiText {
        id: timesText
        anchors.left: parent.left  // an anchor, so that it mirrors with the page
        width: 118
        y: 4
        text: row.times
        pixelSize: 15
        font.weight: Font.Black
        color: row.current ? Theme.gold : "white"
        opacity: row.current ? 1 : 0.55
    }
    UiText {
        anchors.left: timesText.right
        anchors.right: parent.right
        y: 4
        text: row.title
        textFormat: Text.PlainText
        pixelSize: 16
        font.weight: row.current ? Font.ExtraBold : Font.DemiBold
        opacity: row.current ? 1 : 0.6
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
    Rectangle {
        visible: row.current
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        width: parent.width
        height: 6
        radius: 3
        color: Theme.outline
        Rectangle {
            width: parent.width * row.progress
            height: parent.height
            radius: 3
            color: Theme.gold
        }
    }
}
