import QtQuick
import Tovik.UiKit

// The kit's one keyboard focus mark, around `target` (its parent unless told)
// while `control` (the target unless told) has focus from the keys: a light
// ring between two dark lines, so it reads on pictures, dark panels and gold
// buttons alike.
//     FocusRing { radius: 16 }
// The current item of a view marks itself while the view has the focus:
//     FocusRing { target: card; control: grid; marks: grid.currentIndex === index }
// A negative `gap` draws it inside, for items at the edge of a clipping view.
Item {
    id: ring

    property Item target: parent
    property Item control: target
    property bool marks: true
    property real radius: 0
    property real gap: 4

    anchors.fill: target
    anchors.margins: -gap
    z: 100
    // The singleton read first: made with the first ring, it sees the first key.
    visible: KeyboardFocus.visible && marks && control !== null && control.activeFocus

    Rectangle {
        anchors.fill: parent
        radius: Math.max(0, ring.radius + ring.gap)
        color: "transparent"
        border.width: 5
        border.color: "#e6000000"
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        radius: Math.max(0, ring.radius + ring.gap - 1)
        color: "transparent"
        border.width: 3
        border.color: Theme.lightGold
    }
}
