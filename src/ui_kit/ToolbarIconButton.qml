import QtQuick
import Tovik.UiKit

// The square glass button of the top bars:
//     ToolbarIconButton { icon: KitIcon { name: "search" }; tooltip: ...; action: function() { ... } }
// Without an `action` (and without `enabledOverride`) it is disabled.
Item {
    id: root

    property alias icon: iconSlot.data
    property string tooltip: ""
    property var action: null
    property var enabledOverride: undefined
    readonly property bool hovered: hover.hovered
    readonly property bool effectiveEnabled: ControlRules.toolbarButtonEnabled(enabledOverride, typeof action === "function")
    readonly property bool hot: ControlRules.toolbarButtonHot(hovered, effectiveEnabled)

    implicitWidth: 50
    implicitHeight: 50
    // Turned off while focused (refresh while it runs), it keeps the keys until they leave it.
    activeFocusOnTab: effectiveEnabled || activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: trigger()
    Keys.onSpacePressed: trigger()
    Keys.onReturnPressed: trigger()

    function trigger() {
        if (effectiveEnabled && typeof action === "function")
            action.call(root)
    }

    Item {
        id: face
        width: root.width
        height: root.height
        y: root.hot ? -2 : 0
        Behavior on y { NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.ease } }

        BoxShadow {
            radius: 16; blur: 28; offsetY: 16; color: Qt.rgba(0, 0, 0, 97 / 255)
            opacity: root.hot ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.ease } }
        }
        BoxShadow {
            radius: 16; blur: 32; offsetY: 18; color: Theme.darkGlass
            opacity: root.hot ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.ease } }
        }
        GradientBox {
            anchors.fill: parent
            radius: 16
            startColor: Qt.rgba(1, 1, 1, (root.hot ? 26 : 18) / 255)
            endColor: Qt.rgba(1, 1, 1, (root.hot ? 10 : 6) / 255)
            borderColor: Qt.rgba(1, 1, 1, (root.hot ? 46 : 31) / 255)
            Behavior on startColor { ColorAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.ease } }
            Behavior on endColor { ColorAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.ease } }
            Behavior on borderColor { ColorAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.ease } }
        }
        Item {
            id: iconSlot
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
            opacity: root.effectiveEnabled ? 1 : 0.4
        }
    }

    HoverHandler { id: hover; cursorShape: root.effectiveEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    MouseArea {
        anchors.fill: parent
        cursorShape: root.effectiveEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        enabled: root.effectiveEnabled
        onClicked: root.trigger()
    }

    KitToolTip { visible: root.hovered && root.tooltip !== ""; text: root.tooltip }

    FocusRing { radius: 16 }
}
