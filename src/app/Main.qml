import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The one application window. Start-up sizes, shows and frames it; the root
// application is loaded into `content` once the services are up. An
// application window, so that its popups take its palette.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    visible: false
    color: Theme.pageBase
    title: "Tovik Player"

    property alias content: content

    Component.onCompleted: Theme.applyTo(window)

    // The root application with the router state that decides its first page.
    function showRootApp(routerState) {
        content.setSource("RootApp.qml", { routerState: routerState })
        return content.item !== null
    }

    Loader {
        id: content
        objectName: "rootContent"
        anchors.fill: parent
        // Keys no page takes reach the root application.
        focus: true
    }
}
