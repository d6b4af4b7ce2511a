pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The header's sort button and the menu of the five orders below it.
Item {
    id: root

    signal chosen(int order)
    property var labels: []
    property int current: 0
    readonly property bool mirrored: LayoutMirroring.enabled

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    ToolbarIconButton {
        id: button
        objectName: "sortButton"
        tooltip: L10n.tr("sort")
        action: function () { menu.open() }
        icon: SvgIcon {
            svg: Icons.themedStrokeIcon('<circle cx="12" cy="5" r="1.6" fill="CURRENT"/><circle cx="12" cy="12" r="1.6" fill="CURRENT"/><circle cx="12" cy="19" r="1.6" fill="CURRENT"/>')
            size: 30
        }
    }

    // The rows' text, to make the menu as wide as its longest label.
    FontMetrics {
        id: labelMetrics
        font.pixelSize: Math.max(1, Math.round(16 * Theme.uiScale))
        font.weight: Font.ExtraBold
    }
    readonly property real widestLabel: labelMetrics.font,
        root.labels.reduce((widest, label) => Math.max(widest, labelMetrics.advanceWidth(label)), 0)

    Popup {
        id: menu
        objectName: "sortMenu"
        y: 62
        // Opens towards the page's middle: under the button's end edge.
        x: root.mirrored ? 0 : root.width - width
        // At least 260 px, wider for a longer label, never wider than the window.
        width: Math.min(Math.max(260, Math.ceil(root.widestLabel) + 28 + leftPadding + rightPadding),
                        root.Window.width - 32)
        padding: 8
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            radius: 18
            color: "#f0141419"
            border.width: 1
            border.color: Theme.outline
        }
        Column {
            Repeater {
                model: root.labels
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string modelData
                    width: menu.availableWidth
                    height: 44
                    radius: 12
                    color: index === root.current ? Qt.alpha(Theme.highlightGold, 0xDB / 255) : (area.containsMouse || activeFocus ? Theme.faintBorder : "transparent")
                    activeFocusOnTab: true
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: modelData
                    Accessible.checkable: true
                    Accessible.checked: index === root.current
                    Accessible.onPressAction: row.choose()
                    Keys.onReturnPressed: row.choose()
                    Keys.onSpacePressed: row.choose()
                    function choose() {
                        menu.close()
                        root.chosen(index)
                    }
                    FocusRing { radius: row.radius; gap: -2 }
                    UiText {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 14
                        width: parent.width - 28
                        elide: Text.ElideRight
                        text: row.modelData
                        pixelSize: 16
                        font.weight: Font.ExtraBold
                        Accessible.ignored: true
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: row.choose()
                    }
                }
            }
        }
    }
}
