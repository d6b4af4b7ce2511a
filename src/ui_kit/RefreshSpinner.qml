import QtQuick
import Tovik.UiKit

// The refresh mark that turns while `busy`; it stops back at angle 0.
Item {
    id: root

    property bool busy: false
    readonly property alias angle: disc.rotation
    readonly property alias spinning: turn.running

    implicitWidth: 36
    implicitHeight: 36

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: Theme.divider
        KitIcon { anchors.centerIn: parent; name: "refresh"; size: 25 }
    }
    NumberAnimation {
        id: turn
        target: disc
        property: "rotation"
        from: 0
        to: 360
        duration: 1150
        loops: Animation.Infinite
    }

    onBusyChanged: {
        if (busy && !turn.running) {
            turn.start()
        } else if (!busy && turn.running) {
            turn.stop()
            disc.rotation = 0
        }
    }
    Component.onCompleted: if (busy) turn.start()
}
