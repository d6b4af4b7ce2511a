import QtQuick
import Tovik.UiKit
import Tovik.Playback

// One multi-view tile: a channel's picture with its hover bar, or an empty
// slot asking for a channel. A click on the picture gives it the sound, a
// double click enlarges it.
Rectangle {
    id: root

    property bool hasChannel: false
    property string name
    property VideoSurface surface
    property bool audio: false
    property bool enlarged: false
    readonly property bool hovered: hover.hovered

    signal pick()
    signal selectAudio()
    signal toggleEnlarge()
    signal close()

    radius: 16
    color: "black"
    border.width: 2
    border.color: audio && hasChannel ? Theme.highlightGold : Theme.tileBorder
    // An empty slot is a button: Tab reaches it, Enter or Space asks for a channel.
    activeFocusOnTab: !hasChannel
    Accessible.role: hasChannel ? Accessible.Pane : Accessible.Button
    Accessible.name: hasChannel ? name : L10n.tr("multi_view_pick_channel")
    Accessible.onPressAction: if (!hasChannel) pick()
    Keys.onReturnPressed: (event) => pickByKey(event)
    Keys.onEnterPressed: (event) => pickByKey(event)
    Keys.onSpacePressed: (event) => pickByKey(event)

    function pickByKey(event) {
        event.accepted = !hasChannel
        if (event.accepted)
            pick()
    }

    HoverHandler { id: hover }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 2
        clip: true

        // An empty slot.
        Rectangle {
            visible: !root.hasChannel
            anchors.fill: parent
            radius: 14
            color: Theme.tileBase
            Column {
                anchors.centerIn: parent
                spacing: 10
                PlayerIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "add"
                    size: 40
                    opacity: 0.54
                    IconTheme.color: "white"
                }
                UiText {
                    text: L10n.tr("multi_view_pick_channel")
                    pixelSize: 17
                    font.weight: Font.Bold
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.pick()
            }
        }

        VideoPane {
            visible: root.hasChannel
            anchors.fill: parent
            surface: root.surface
            fit: "contain"
        }
        TapHandler {
            enabled: root.hasChannel
            // A double tap does not also count as single taps: the single one waits for the double-click time.
            onSingleTapped: singleTap.restart()
            onDoubleTapped: { singleTap.stop(); root.toggleEnlarge() }
        }
        Timer {
            id: singleTap
            interval: Application.styleHints.mouseDoubleClickInterval
            onTriggered: root.selectAudio()
        }

        // The hover bar.
        Rectangle {
            visible: root.hasChannel
            opacity: root.hovered ? 1 : 0
            enabled: root.hovered
            Behavior on opacity { NumberAnimation { duration: 140 } }
            width: parent.width
            height: bar.implicitHeight + 20
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.pickerScrim }
                GradientStop { position: 1; color: "transparent" }
            }
            Row {
                id: bar
                x: 14
                y: 10
                width: parent.width - 14 - 8
                spacing: 0
                PlayerIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.audio ? "volumeHigh" : "muted"
                    size: 20
                    opacity: root.audio ? 1 : 0.54
                    IconTheme.color: "white"
                }
                Item { width: 10; height: 1 }
                UiText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.width - 20 - 10 - 3 * 38
                    text: root.name
                    textFormat: Text.PlainText
                    pixelSize: 15
                    font.weight: Font.Bold
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Item { width: 4; height: 1 }
                MultiViewTileButton {
                    objectName: "enlargeButton"
                    icon: root.enlarged ? "shrink" : "enlarge"
                    tooltip: root.enlarged ? L10n.tr("multi_view_shrink") : L10n.tr("multi_view_enlarge")
                    onClicked: root.toggleEnlarge()
                }
                Item { width: 4; height: 1 }
                MultiViewTileButton {
                    objectName: "changeChannelButton"
                    icon: "swapChannel"
                    tooltip: L10n.tr("multi_view_change_channel")
                    onClicked: root.pick()
                }
                Item { width: 4; height: 1 }
                MultiViewTileButton {
                    objectName: "closeTileButton"
                    icon: "close"
                    iconSize: 18
                    tooltip: L10n.tr("close")
                    onClicked: root.close()
                }
            }
        }
    }

    FocusRing { radius: root.radius }
}
