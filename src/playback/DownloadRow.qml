import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Playback

// One entry of the downloads screen: picture, titles, state line, then play or
// the download button, and remove.
Rectangle {
    id: row

    required property int index
    required property string entryId
    required property string name
    required property string subtitle
    required property string logo
    required property string status
    required property string stateText
    required property real progress
    required property string removeTooltip
    required property string removeTitle
    required property string removeText
    required property string removeConfirm

    signal play()
    signal remove()

    objectName: "downloadRow_" + entryId
    implicitHeight: Math.max(78, texts.implicitHeight) + 2 * 14
    radius: 14
    color: "#ff17140f"
    border.width: 1
    border.color: Theme.divider

    Rectangle {
        id: thumbnail
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 78
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.07)
        clip: true
        RemoteImage {
            anchors.fill: parent
            address: row.logo
            visible: shown
        }
    }

    Column {
        id: texts
        anchors.left: thumbnail.right
        anchors.leftMargin: 16
        anchors.right: actions.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        UiText {
            width: parent.width
            elide: Text.ElideRight
            text: row.name
            pixelSize: 16
            font.weight: Font.ExtraBold
        }
        UiText {
            visible: row.subtitle !== ""
            width: parent.width
            elide: Text.ElideRight
            text: row.subtitle
            pixelSize: 13
            color: Theme.dimText
        }
        ProgressBar {
            visible: row.status !== "done" && row.status !== "failed"
            width: parent.width
            height: 5
            from: 0
            to: 1
            value: Math.max(0, row.progress)
            indeterminate: row.progress < 0
            Accessible.name: row.name
            // A dim track: the style's own light one read as a finished download.
            background: Rectangle { radius: 2.5; color: Theme.outline }
        }
        UiText {
            visible: text !== ""
            width: parent.width
            elide: Text.ElideRight
            text: (L10n.revision >= 0 ? row.stateText : "")
            pixelSize: 13
            color: row.status === "failed" ? Theme.warning : Theme.dimText
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        GlassIconButton {
            objectName: "playDownload"
            visible: row.status === "done"
            anchors.verticalCenter: parent.verticalCenter
            icon: KitIcon { name: "playCircle" }
            tooltip: L10n.tr("common_play")
            onTap: row.play()
        }
        DownloadButton {
            visible: row.status !== "done"
            anchors.verticalCenter: parent.verticalCenter
            entryId: row.entryId
        }
        OverlayIconButton {
            objectName: "removeDownload"
            activeFocusOnTab: true
            anchors.verticalCenter: parent.verticalCenter
            size: 46
            radius: 12
            tooltip: row.removeTooltip
            onPressed: confirm.open()
        }
    }

    DownloadConfirmDialog {
        id: confirm
        title: row.removeTitle
        text: row.removeText
        confirmLabel: row.removeConfirm
        onConfirmed: row.remove()
    }
}
