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
        tooltipShown: !root.open
        onPressed: root.open ? root.closeMenu() : root.openMenu()
    }
    Popup {
        id: popup

        readonly property real margin: 8

        // In the window's overlay, so that the panel is never scaled with the
        // bar and is kept inside the window.
        parent: Overlay.overlay
        margins: margin
        modal: true
        dim: false
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: null
        contentItem: HudMenuPanel {
            // Popups leave the item tree; the panel reads in the button's direction.
            LayoutMirroring.enabled: root.LayoutMirroring.enabled
            LayoutMirroring.childrenInherit: true
            title: root.title
            content: root.content
            onCloseRequested: root.closeMenu()
        }
        // Where the button stands when the menu opens, in the overlay.
        property point buttonStart
        property point buttonEnd
        readonly property real scaleFactor: Math.abs(buttonEnd.x - buttonStart.x) / Math.max(1, root.width)

        // The panel's bottom end corner 16 px past the button's top end corner
        // and 12 px up, in the bar's own (possibly scaled) pixels. Bound, not
        // set once: the panel's height is known only after its first layout.
        x: root.LayoutMirroring.enabled ? buttonStart.x - 16 * scaleFactor : buttonEnd.x + 16 * scaleFactor - width
        y: buttonStart.y - 12 * scaleFactor - height
        onAboutToShow: {
            buttonStart = root.mapToItem(parent, 0, 0)
            buttonEnd = root.mapToItem(parent, root.width, 0)
            // Above the button; the content scrolls when that is too little.
            contentItem.maxHeight = buttonStart.y - 12 * scaleFactor - margin
        }
        onClosed: root.closeMenu()
    }
    Component.onDestruction: {
        if (open)
            openReported(false)
    }
}
