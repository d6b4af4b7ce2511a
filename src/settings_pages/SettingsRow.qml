import QtQuick
import Tovik.UiKit

// The container under every row: highlighted under the pointer and tappable
// only when active; a disabled row is drawn at 0.45 opacity. The first and
// last rows of a card round their ground to the card's corners.
Item {
    id: row

    signal tap()
    property bool active: false
    property bool firstInCard: Positioner.isFirstItem
    property bool lastInCard: Positioner.isLastItem
    default property alias content: slot.data
    readonly property bool live: active && enabled
    readonly property bool hovered: hover.hovered

    width: parent ? parent.width : 0
    implicitHeight: Math.max(62, slot.childrenRect.height + 24)
    activeFocusOnTab: live
    Keys.onSpacePressed: row.tap()
    Keys.onReturnPressed: row.tap()
    Accessible.onPressAction: if (row.live) row.tap()

    // A press gives the row the keys, as any desktop control takes them, so
    // that they go on from there and a prompt it opens hands them back to it,
    // in sight; a row of a list makes itself the list's current one.
    function takeFocus() {
        const list = row.ListView.view;
        if (list !== null) {
            list.currentIndex = list.indexAt(row.x, row.y);
            list.forceActiveFocus(Qt.MouseFocusReason);
        } else if (row.activeFocusOnTab) {
            row.forceActiveFocus(Qt.MouseFocusReason);
        }
    }

    // A rounded ground reaching past the row's straight edges, cut there.
    Item {
        anchors.fill: parent
        clip: row.firstInCard || row.lastInCard
        Accessible.ignored: true

        Rectangle {
            readonly property real reach: 18
            readonly property real above: row.lastInCard && !row.firstInCard ? reach : 0
            readonly property real below: row.firstInCard && !row.lastInCard ? reach : 0
            y: -above
            width: parent.width
            height: parent.height + above + below
            radius: row.firstInCard || row.lastInCard ? reach : 0
            color: Qt.rgba(1, 1, 1, row.live && row.hovered ? 15 / 255 : 0)
            Behavior on color { ColorAnimation { duration: 140 } }
        }
    }
    Rectangle {
        visible: !row.lastInCard
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.hairline
        Accessible.ignored: true
    }
    HoverHandler {
        id: hover
        enabled: row.live
        cursorShape: Qt.PointingHandCursor
    }
    MouseArea {
        anchors.fill: parent
        enabled: row.live
        onPressed: row.takeFocus()
        onClicked: row.tap()
    }
    FocusRing { radius: 16; gap: -2 }
    Item {
        id: slot
        x: 18
        y: 12
        width: parent.width - 36
        height: parent.height - 24
        opacity: row.enabled ? 1 : 0.45
    }
}
