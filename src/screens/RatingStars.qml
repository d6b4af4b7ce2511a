pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// Five stars in half steps: `steps` 0..10 of them gold.
Item {
    id: root

    property int steps: 0
    property real starSize: 22
    property bool centred: false

    implicitWidth: stars.implicitWidth
    implicitHeight: stars.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: (steps / 2) + " / 5"

    Row {
        id: stars
        x: root.centred ? (root.width - width) / 2 : 0
        Repeater {
            model: 5
            delegate: Item {
                id: star
                required property int index
                readonly property real fill: Math.max(0, Math.min(1, root.steps / 2 - index))
                width: grey.implicitWidth + 2
                height: grey.implicitHeight
                UiText {
                    id: grey
                    x: 1
                    text: "★"
                    pixelSize: root.starSize
                    color: Qt.rgba(1, 1, 1, 56 / 255)
                    Accessible.ignored: true
                }
                // The gold star clipped to the filled part of its width.
                Item {
                    x: 1
                    width: grey.width * star.fill
                    height: grey.height
                    clip: true
                    visible: star.fill > 0
                    UiText {
                        text: "★"
                        pixelSize: root.starSize
                        color: "#ffffc107"
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
