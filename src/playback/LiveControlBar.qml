import QtQuick
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.Playback

// The live player's bar: play, volume, the live mark and the window modes.
// Narrower than 560 px it keeps its layout and shrinks as a whole.
HudBar {
    id: root

    required property PlayerScreenBase screen
    property string fitLabel
    readonly property alias playButton: playButton

    signal multiView()
    signal fitToggled()

    chrome: root.screen.chrome
    layoutWidth: Math.max(width, 560)
    layoutScale: Math.min(1, width / 560)
    panelHeight: 44 + 20

    RowLayout {
        x: 18
        y: 10
        width: root.layoutWidth - 36
        height: 44
        spacing: 0

        HudIconButton {
            id: playButton
            icon: root.screen.playing ? "pause" : "play"
            iconSize: 26
            tooltip: root.screen.playing ? L10n.tr("pause") : L10n.tr("common_play")
            onPressed: root.chrome.togglePlayPause()
        }
        HudVolumeControl {
            volume: root.screen.volume
            onVolumeChosen: (volume) => root.screen.changeVolume(volume)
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
        HudWindowButtons {
            chrome: root.screen.chrome
            modeIconSize: 22
        }
    }
}
