pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit
import Tovik.Screens

// The navigation bar along the bottom of a page: a fixed 660 × 126 design
// scaled with the width, one tile per entry. Each entry is
// { labelKey, routeKey, selected, enabled, onTap }; `selectedKey` marks a tile
// as current too, so that a page whose section changes in place keeps its
// tiles (and the keyboard focus on them).
Item {
    id: root

    property var entries: []
    property bool showToggle: false
    property string selectedKey: ""
    // Read once, when the dock is made; afterwards only the toggle changes it.
    property bool startHidden: false
    property bool hidden: startHidden
    property real availableWidth: parent ? parent.width : 1265
    readonly property real scale_: HomeFormulas.dockScale(availableWidth)

    Component.onCompleted: hidden = startHidden

    width: 660 * scale_
    height: 126 * scale_

    readonly property var curve: [0.22, 1.0, 0.36, 1.0, 1, 1]

    Item {
        id: design
        width: 660
        height: 126
        scale: root.scale_
        transformOrigin: Item.TopLeft

        Item {
            id: bar
            objectName: "dockBar"
            width: 660
            height: 98
            y: 126 - 98 + (root.hidden ? 118 : 0)
            opacity: root.hidden ? 0 : 1
            enabled: !root.hidden
            Behavior on y { NumberAnimation { duration: 520; easing.type: Easing.Bezier; easing.bezierCurve: root.curve } }
            Behavior on opacity { NumberAnimation { duration: 520; easing.type: Easing.Bezier; easing.bezierCurve: root.curve } }

            BoxShadow { radius: 26; blur: 30; offsetY: 12; color: Theme.panelShadow }
            Rectangle {
                anchors.fill: parent
                radius: 26
                color: "#E0121416"
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.13)
            }
            Row {
                anchors.fill: parent
                Repeater {
                    model: root.entries
                    delegate: Row {
                        id: slot
                        required property var modelData
                        required property int index
                        height: 98
                        DockDivider { visible: slot.index > 0; height: 98 }
                        DockItem {
                            width: (660 - (root.entries.length - 1)) / root.entries.length
                            entry: slot.modelData
                            selectedKey: root.selectedKey
                        }
                    }
                }
            }
        }

        DockToggleButton {
            id: toggle
            objectName: "dockToggle"
            visible: root.showToggle
            anchors.horizontalCenter: parent.horizontalCenter
            y: 126 - height - (root.hidden ? 8 : 92)
            turned: root.hidden
            onTap: root.hidden = !root.hidden
            Behavior on y { NumberAnimation { duration: 520; easing.type: Easing.Bezier; easing.bezierCurve: root.curve } }
        }
    }
}
