import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.App

// The window shell around every page, from the outside in: the pages'
// direction, the resize frame, the title bar over the top 50 pixels unless a
// window mode hides it, and the page stack with the start router at its base
// (the title bar comes after it in Tab order).
// The text scale reaches every text through UiText; the window gives the
// standard controls their palette.
Item {
    id: root
    objectName: "rootApp"

    required property StartRouterState routerState

    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // Full screen hides the title bar and its buttons: Escape or F11 leaves
    // it on every page that does not take the key itself.
    focus: true
    Keys.onPressed: (event) => {
        if (WindowModes.fullScreen && (event.key === Qt.Key_Escape || event.key === Qt.Key_F11)) {
            WindowModes.setFullScreen(false)
            event.accepted = true
        }
    }

    ResizeFrame {
        anchors.fill: parent

        StackView {
            id: pages
            objectName: "pages"
            anchors.fill: parent
            anchors.topMargin: titleBar.height
            initialItem: StartRouter {
                routerState: root.routerState
            }
            Component.onCompleted: Navigator.attach(pages)
        }

        // After the pages, so Tab reaches the page's content first and the title bar last.
        TitleBar {
            id: titleBar
            z: 1
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
        }
    }
}
