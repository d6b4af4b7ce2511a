import QtQuick
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.Playback

// The window modes at the end of a player's bar: stay on top, the mini player
// and full screen, through the screen's chrome.
RowLayout {
    id: root

    required property PlayerChrome chrome
    // Of stay on top and the mini player.
    property real modeIconSize: 23

    spacing: 0

    HudIconButton {
        icon: root.chrome.alwaysOnTop ? "pin" : "pinOff"
        iconSize: root.modeIconSize
        tooltip: root.chrome.alwaysOnTop ? L10n.tr("dont_stay_on_top") : L10n.tr("stay_on_top")
        active: root.chrome.alwaysOnTop
        onPressed: root.chrome.toggleAlwaysOnTop()
    }
    HudIconButton {
        icon: root.chrome.miniPlayer ? "shrink" : "miniPlayer"
        iconSize: root.modeIconSize
        tooltip: root.chrome.miniPlayer ? L10n.tr("leave_mini_player") : L10n.tr("mini_player")
        active: root.chrome.miniPlayer
        onPressed: root.chrome.toggleMiniPlayer()
    }
    HudIconButton {
        icon: root.chrome.fullScreen ? "exitFullscreen" : "fullscreen"
        iconSize: 25
        tooltip: root.chrome.fullScreen ? L10n.tr("leave_fullscreen") : L10n.tr("fullscreen")
        onPressed: root.chrome.setFullScreen(!root.chrome.fullScreen)
    }
}
