import QtQuick

// The dark shade along the bottom of a rounded card, rounded with it: it
// reaches `radius` above its `shadeHeight`, clear there, so only its lower
// corners show round. The colour runs from clear at its top through
// `middleColor` at `middleAt` of the shade to `endColor` at the bottom.
Rectangle {
    id: root

    property real shadeHeight: 100
    property real middleAt: 0.5
    property color middleColor: "transparent"
    property color endColor: "black"
    readonly property real clearAt: height > 0 ? Math.max(0, 1 - shadeHeight / height) : 0

    anchors.bottom: parent ? parent.bottom : undefined
    width: parent ? parent.width : 0
    height: parent ? Math.min(parent.height, shadeHeight + radius) : 0
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: root.clearAt; color: "transparent" }
        GradientStop { position: root.clearAt + (1 - root.clearAt) * root.middleAt; color: root.middleColor }
        GradientStop { position: 1; color: root.endColor }
    }
}
