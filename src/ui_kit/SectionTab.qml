import QtQuick
import Tovik.UiKit

// One row of the catalogue sidebar: section icon, sliding label, count chip.
Item {
    id: root

    signal tap()
    property string kind
    property string label
    property int count: 0
    property bool selected: false
    readonly property bool hovered: hover.hovered
    readonly property string chipText: ControlRules.countChipText(count)

    implicitWidth: 320
    implicitHeight: 72 + 8

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.description: root.chipText
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Item {
        id: box
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4

        transform: Scale {
            origin.x: box.LayoutMirroring.enabled ? box.width : 0
            origin.y: box.height / 2
            xScale: root.hovered ? 1.03 : 1.0
            yScale: xScale
            Behavior on xScale { NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }
        }

        BoxShadow {
            radius: 18; blur: 18; offsetY: 8; color: Theme.cardShadow
            opacity: root.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 160 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            clip: true
            color: root.selected ? Theme.highlightGold : (root.hovered ? Theme.panelHover : Theme.panelBase)
            Behavior on color { ColorAnimation { duration: 160 } }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.hairline
            }
        }
        FocusRing { control: root; radius: 18 }

        Row {
            anchors.fill: parent
            anchors.leftMargin: 18
            anchors.rightMargin: 18
            spacing: 14
            Item {
                width: 42
                height: parent.height
                SvgIcon { anchors.centerIn: parent; svg: Icons.sectionIcon(root.kind); size: 34 }
            }
            MarqueeText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 42 - 14 - (chip.visible ? chip.width + 14 : 0)
                text: root.label
                pixelSize: 21
                weight: root.selected ? Font.ExtraBold : Font.Medium
                lines: 2  // a long name in some languages, whole in two lines
                allowMarquee: root.hovered
                Accessible.ignored: true
            }
            Rectangle {
                id: chip
                visible: root.chipText !== ""
                anchors.verticalCenter: parent.verticalCenter
                height: 30
                width: Math.max(46, chipLabel.implicitWidth + 24)
                radius: 10
                color: Qt.rgba(1, 1, 1, (root.selected ? 46 : 19) / 255)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, (root.selected ? 41 : 20) / 255)
                UiText {
                    id: chipLabel
                    Accessible.ignored: true
                    anchors.centerIn: parent
                    text: root.chipText
                    pixelSize: 19
                    font.weight: Font.Black
                    color: Qt.rgba(1, 1, 1, 0.96)
                }
            }
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }
}
