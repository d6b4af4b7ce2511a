import QtQuick
import QtQuick.Controls
import Tovik.Playback

// An icon button that opens its menu panel in the window's overlay. A tap
// outside the panel or Escape closes it; every open and close is reported.
Item {
    id: root

    property string icon
    property real iconSize: 23
    property string tooltip
    property string title
    property Component content
    property bool open: false

    signal openReported(bool open)

    function openMenu() {
        if (open)
            return
        open = true
        popup.open()
        openReported(true)
    }
    function closeMenu() {
        if (!open)
            return
        open = false
        popup.close()
        openReported(false)
    }

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    HudIconButton {
        id: button
        icon: root.icon
        iconSize: root.iconSize
        tooltip: root.tooltip
        onPressed: root.open ? root.closeMenu() : root.openMenu()
    }
    Popup {
        id: popup
        // The panel's bottom end corner 16 px past the button's top end corner and 12 px up.
        x: root.LayoutMirroring.enabled ? -16 : root.width + 16 - width
        y: -12 - height
        modal: true
        dim: false
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: null
        contentItem: HudMenuPanel {
            title: root.title
            content: root.content
            onCloseRequested: root.closeMenu()
        }
        onClosed: root.closeMenu()
    }
    Component.onDestruction: {
        if (open)
            openReported(false)
    }
}
