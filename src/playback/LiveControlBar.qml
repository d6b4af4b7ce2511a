import QtQuick
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.Playback

// The live player's bar: play, volume, the live mark and the window modes.
// Narrower than 560 px it keeps its layout and shrinks as a whole.
Item {
    id: root

    property bool playing: false
    property real volume: 100
    property bool fullScreen: false
    property bool miniPlayer: false
    property bool alwaysOnTop: false
    property string fitLabel
    readonly property bool pointerOver: hover.hovered
    readonly property real layoutScale: Math.min(1, width / 560)
    readonly property alias playButton: playButton

    signal playPause()
    signal multiView()
    signal volumeChosen(real volume)
    signal fitToggled()
    signal fullScreenToggled()
    signal miniPlayerToggled()
    signal alwaysOnTopToggled()

    implicitHeight: panel.height * layoutScale

    HoverHandler {
        id: hover
        cursorShape: Qt.ArrowCursor
    }
    // Clicks on the bar stay off the picture below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: panel
        width: Math.max(root.width, 560)
        height: 44 + 20
        scale: root.layoutScale
        transformOrigin: Item.TopLeft
        radius: 14
        color: "#f20d0d0d"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)

        RowLayout {
            x: 18
            y: 10
            width: panel.width - 36
            height: 44
            spacing: 0

            HudIconButton {
                id: playButton
                icon: root.playing ? "pause" : "play"
                iconSize: 26
                tooltip: root.playing ? L10n.tr("pause") : L10n.tr("common_play")
                onPressed: root.playPause()
            }
            HudVolumeControl {
                volume: root.volume
                onVolumeChosen: (volume) => root.volumeChosen(volume)
            }
            Item { implicitWidth: 14 }
            LiveBadge {}
            Item { Layout.fillWidth: true }
            HudIconButton {
                objectName: "multiViewButton"
                icon: "multiView"
                iconSize: 23
                tooltip: L10n.tr("multi_view")
                onPressed: root.multiView()
            }
            HudIconButton {
                icon: "fit"
                iconSize: 24
                tooltip: L10n.tr("fit") + ": " + root.fitLabel
                onPressed: root.fitToggled()
            }
            HudIconButton {
                icon: root.alwaysOnTop ? "pin" : "pinOff"
                iconSize: 22
                tooltip: root.alwaysOnTop ? L10n.tr("dont_stay_on_top") : L10n.tr("stay_on_top")
                active: root.alwaysOnTop
                onPressed: root.alwaysOnTopToggled()
            }
            HudIconButton {
                icon: root.miniPlayer ? "shrink" : "miniPlayer"
                iconSize: 22
                tooltip: root.miniPlayer ? L10n.tr("leave_mini_player") : L10n.tr("mini_player")
                active: root.miniPlayer
                onPressed: root.miniPlayerToggled()
            }
            HudIconButton {
                icon: root.fullScreen ? "exitFullscreen" : "fullscreen"
                iconSize: 25
                tooltip: root.fullScreen ? L10n.tr("leave_fullscreen") : L10n.tr("fullscreen")
                onPressed: root.fullScreenToggled()
            }
        }
    }
}
