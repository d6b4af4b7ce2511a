import QtQuick

// The container under every row: highlighted under the pointer and tappable
// only when active; a disabled row is drawn at 0.45 opacity.
Item {
    id: row

    signal tap()
    property bool active: false
    default property alias content: slot.data
    readonly property bool live: active && enabled
    readonly property bool hovered: hover.hovered

    width: parent ? parent.width : 0
    implicitHeight: Math.max(62, slot.childrenRect.height + 24)
    activeFocusOnTab: live
    Keys.onSpacePressed: row.tap()
    Keys.onReturnPressed: row.tap()
    Accessible.onPressAction: if (row.live) row.tap()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, row.live && row.hovered ? 15 / 255 : 0)
        Behavior on color { ColorAnimation { duration: 140 } }
        Accessible.ignored: true
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.rgba(1, 1, 1, 14 / 255)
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
        onClicked: row.tap()
    }
    Item {
        id: slot
        x: 18
        y: 12
        width: parent.width - 36
        height: parent.height - 24
        opacity: row.enabled ? 1 : 0.45
    }
}
