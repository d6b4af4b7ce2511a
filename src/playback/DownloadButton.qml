import QtQuick
import Tovik.UiKit
import Tovik.Playback

// Starts, pauses and resumes one item's download; with `sideMenu`, a menu
// follows it while the download is paused or failed.
//     DownloadButton { item: theFilm; subtitle: genre; offerDownloadsLink: true; sideMenu: true }
//     DownloadButton { entryId: entry.id }
Item {
    id: root

    property var item
    property string entryId
    property string subtitle
    property bool offerDownloadsLink: false
    property bool sideMenu: false

    implicitWidth: face.width + (button.showsMenu ? 2 + menu.width : 0)
    implicitHeight: 52

    DownloadButtonState {
        id: button
        manager: DownloadViews.manager
        item: root.item
        entryId: root.entryId
        subtitle: root.subtitle
        sideMenu: root.sideMenu
        offerDownloadsLink: root.offerDownloadsLink
        hovered: hover.hovered
    }

    Item {
        id: face
        objectName: "downloadButtonFace"
        width: content.implicitWidth + 30 + (button.showsMenu ? 20 : 30)
        height: 52
        Behavior on width { NumberAnimation { duration: 140 } }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: button.background
            Behavior on color { ColorAnimation { duration: 140 } }
        }
        // Square right corners where the menu joins on.
        Rectangle {
            visible: button.showsMenu
            anchors.right: parent.right
            width: 12
            height: parent.height
            color: button.background
        }

        Row {
            id: content
            x: 30
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Item {
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                SvgIcon {
                    anchors.centerIn: parent
                    visible: button.iconSvg !== ""
                    svg: button.iconSvg
                    size: 20
                }
                DownloadProgressCircle {
                    anchors.fill: parent
                    visible: button.status === "running"
                    progress: button.progress
                }
            }
            UiText {
                anchors.verticalCenter: parent.verticalCenter
                text: (L10n.revision >= 0 ? button.label : "")
                pixelSize: 20
                font.weight: Font.ExtraBold
            }
        }

        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: button.tap() }
        KitToolTip { visible: hover.hovered; text: button.tooltip }

        Accessible.role: Accessible.Button
        Accessible.name: button.label
    }

    DownloadMenuButton {
        id: menu
        x: face.width + 2
        visible: button.showsMenu
        color: button.background
        buttonState: button
    }
}
