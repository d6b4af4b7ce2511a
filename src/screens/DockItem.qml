import QtQuick
import Tovik.UiKit

// One tile of the bottom dock: an icon in a rounded square over its label.
Item {
    id: root

    property var entry: ({})
    property string selectedKey: ""
    readonly property bool isSettings: entry.routeKey === "settings"
    readonly property bool isBrand: entry.routeKey === "tovik"
    readonly property bool selected: entry.selected === true || (selectedKey !== "" && entry.routeKey === selectedKey)
    readonly property bool usable: entry.enabled !== false
    readonly property bool hovered: hover.hovered && usable
    property bool pressed: false
    readonly property color accent: Theme.accent

    height: 98
    opacity: usable ? 1 : 0.34
    activeFocusOnTab: usable
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: trigger()
    Keys.onSpacePressed: trigger()
    Keys.onReturnPressed: trigger()

    function trigger() {
        if (usable && typeof entry.onTap === "function")
            entry.onTap()
    }

    Column {
        id: face
        anchors.centerIn: parent
        spacing: 9
        y: 0
        transform: [
            Translate {
                y: root.pressed ? -2 : (root.hovered ? (root.isSettings ? -5 : -6) : 0)
                Behavior on y { NumberAnimation { duration: 180 } }
            },
            Rotation {
                origin.x: face.width / 2
                origin.y: face.height / 2
                angle: root.isBrand && root.hovered ? -2 : 0
                Behavior on angle { NumberAnimation { duration: 180 } }
            }
        ]
        scale: root.pressed ? 0.98 : (root.hovered && !root.isSettings ? 1.06 : 1.0)
        Behavior on scale { NumberAnimation { duration: 180 } }

        Item {
            width: 58
            height: 58
            anchors.horizontalCenter: parent.horizontalCenter
            BoxShadow {
                visible: root.selected
                radius: 18; blur: 18; color: Qt.alpha(Theme.accent, 0x4D / 255)
            }
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: root.selected ? Qt.alpha(Theme.accent, 0x24 / 255) : Theme.faintFill
                border.width: 1
                border.color: root.selected ? Qt.alpha(Theme.accent, 0x73 / 255) : Theme.outline
            }
            // Where the keyboard stands.
            Rectangle {
                visible: root.activeFocus
                anchors.fill: parent
                anchors.margins: -4
                radius: 22
                color: "transparent"
                border.width: 2
                border.color: Theme.highlightGold
            }
            SvgIcon {
                id: icon
                anchors.centerIn: parent
                size: 30
                svg: Icons.sectionIcon(root.isBrand ? "" : root.entry.routeKey)
                RotationAnimation on rotation {
                    id: gearTurn
                    running: false
                    from: 0
                    to: 360
                    duration: 2800
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0.16, 1.0, 0.3, 1.0, 1, 1]
                }
            }
        }
        UiText {
            id: label
            Accessible.ignored: true
            width: root.width - 8
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr(root.entry.labelKey || "")
            pixelSize: 12.5
            font.weight: 700
            lineHeight: 1.1
            maximumLineCount: 1
            elide: Text.ElideNone
            clip: true
            color: root.selected ? root.accent : Qt.rgba(1, 1, 1, 0.88)
            style: Text.Raised
            styleColor: Theme.scrim
        }
    }

    HoverHandler {
        id: hover
        enabled: root.usable
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered && root.isSettings) gearTurn.restart()
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.usable
        cursorShape: root.usable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: root.pressed = true
        onReleased: root.pressed = false
        onCanceled: root.pressed = false
        onClicked: root.trigger()
    }

    FocusRing { radius: 18 }
}
