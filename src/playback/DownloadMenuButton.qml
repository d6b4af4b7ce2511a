import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Playback

// The chevron beside a paused or failed download: resume, cancel, and (where
// offered) the downloads screen.
Item {
    id: root

    property color color
    property DownloadButtonState buttonState

    objectName: "downloadMenuButton"
    implicitWidth: 46
    implicitHeight: 52

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.color
    }
    Rectangle {  // square left corners against the button
        width: 12
        height: parent.height
        color: root.color
    }
    KitIcon {
        anchors.centerIn: parent
        name: "chevronDown"
        IconTheme.color: "white"
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: menu.open() }
    KitToolTip { visible: hover.hovered && !menu.visible; text: L10n.tr("download_button_more") }
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: L10n.tr("download_button_more")

    Popup {
        id: menu
        objectName: "downloadMenu"
        y: root.height + 8
        // Pushed back inside the window where the button sits near its edge.
        margins: 8
        width: Math.max(236, entries.implicitWidth + 2 * padding)
        padding: 8
        background: Rectangle { radius: 18; color: "#f2181510"; border.width: 1; border.color: Theme.frameFill }

        // Named so the menu can size itself to its rows; built at once, which a small menu can afford.
        // qmllint disable deferred-property-id
        contentItem: Column {
            id: entries
            DownloadMenuEntry {
                objectName: "menuResume"
                width: parent.width
                iconSvg: root.buttonState ? root.buttonState.resumeIcon : ""
                text: L10n.tr("download_button_resume_download")
                onChosen: { menu.close(); root.buttonState.resume() }
            }
            DownloadMenuEntry {
                objectName: "menuCancel"
                width: parent.width
                iconSvg: root.buttonState ? root.buttonState.cancelIcon : ""
                text: L10n.tr("common_cancel_download_2")
                tint: Theme.accent
                onChosen: { menu.close(); confirm.open() }
            }
            DownloadMenuEntry {
                objectName: "menuOpen"
                visible: root.buttonState && root.buttonState.offerDownloadsLink
                width: parent.width
                iconSvg: root.buttonState ? root.buttonState.folderIcon : ""
                iconSize: 18
                text: L10n.tr("download_button_go_downloads")
                onChosen: { menu.close(); root.buttonState.openDownloads() }
            }
        }
    }

    DownloadConfirmDialog {
        id: confirm
        title: L10n.tr("common_cancel_download")
        text: root.buttonState ? root.buttonState.cancelDialogText : ""
        confirmLabel: L10n.tr("download_button_cancel_download")
        onConfirmed: root.buttonState.cancel()
    }
}
