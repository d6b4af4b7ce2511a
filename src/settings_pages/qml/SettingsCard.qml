pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects

// The rounded card of a section: its rows stand one under the other, clipped
// to the rounded shape.
Item {
    id: card

    default property alias rows: column.data
    property real padding: 0

    implicitHeight: column.height + 2 * padding

    Rectangle {
        id: ground
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(5 / 255, 5 / 255, 5 / 255, 1)
        Accessible.ignored: true
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: 18
        visible: false
    }
    Item {
        id: clipped
        anchors.fill: parent
        layer.enabled: clipped.width > 0 && clipped.height > 0
        layer.effect: OpacityMask { maskSource: mask }
        Column {
            id: column
            x: card.padding
            y: card.padding
            width: parent.width - 2 * card.padding
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        Accessible.ignored: true
    }
}
