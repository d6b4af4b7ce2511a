import QtQuick
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.Playback

// The control bar of the film and episode player. Below 720 px it is laid out
// 720 px wide and scaled down. It shows what it is given and reports every
// action; play, volume and the window modes go to the screen and its chrome.
// Previous and next appear only when offered.
HudBar {
    id: root

    required property PlayerScreenBase screen
    property real positionMs: 0
    property real durationMs: 0
    property bool hasPrevious: false
    property bool hasNext: false
    property bool showSubtitleButton: true
    property int skipSeconds: 10
    property OptionListModel audioOptions
    property OptionListModel subtitleOptions
    property OptionListModel fitOptions
    property OptionListModel speedOptions
    // Where the keys land when they wake the controls.
    readonly property alias playButton: playButton

    signal seek(real milliseconds)
    signal skip(int seconds)
    signal previous()
    signal next()
    signal audioPicked(string value)
    signal subtitlePicked(string value)
    signal fitPicked(string value)
    signal speedPicked(string value)
    signal menuOpenReported(bool open)

    chrome: root.screen.chrome
    layoutWidth: Hud.controlBarLayoutWidth(width)
    layoutScale: Hud.controlBarScale(width)
    panelHeight: column.implicitHeight + 28

    Column {
        id: column
        x: 24
        y: 14
        width: root.layoutWidth - 48
        spacing: 14

        HudSeekBar {
            x: 6
            width: parent.width - 12
            height: 18
            positionMs: root.positionMs
            durationMs: root.durationMs
            stepMs: root.skipSeconds * 1000
            onSeek: (milliseconds) => root.seek(milliseconds)
        }
        RowLayout {
            width: parent.width
            height: 44
            spacing: 0

            HudIconButton {
                visible: root.hasPrevious
                icon: "previousEpisode"
                iconSize: 26
                tooltip: L10n.tr("previous_episode")
                onPressed: root.previous()
            }
            HudIconButton {
                icon: "back" + root.skipSeconds
                tooltip: L10n.trCount("player_hud_back_0_seconds", root.skipSeconds)
                onPressed: root.skip(-root.skipSeconds)
            }
            HudIconButton {
                id: playButton
                icon: root.screen.playing ? "pause" : "play"
                iconSize: 26
                tooltip: root.screen.playing ? L10n.tr("pause") : L10n.tr("common_play")
                onPressed: root.chrome.togglePlayPause()
            }
            HudIconButton {
                icon: "forward" + root.skipSeconds
                tooltip: L10n.trCount("player_hud_forward_0_seconds", root.skipSeconds)
                onPressed: root.skip(root.skipSeconds)
            }
            HudIconButton {
                visible: root.hasNext
                icon: "nextEpisode"
                iconSize: 26
                tooltip: L10n.tr("common_next_episode")
                onPressed: root.next()
            }
            HudVolumeControl {
                volume: root.screen.volume
                onVolumeChosen: (volume) => root.screen.changeVolume(volume)
            }
            Item { implicitWidth: 14 }
            UiText {
                text: Hud.formatPlayTime(root.positionMs) + " / " + Hud.formatPlayTime(root.durationMs)
                pixelSize: 14
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.66)
            }
            Item { Layout.fillWidth: true }
            // The menus' contents are made by each menu's own Loader and read
            // the bar through its id, which the linter cannot follow.
            // qmllint disable unqualified
            HudMenuButton {
                id: audioMenu
                icon: "audioMenu"
                tooltip: L10n.tr("common_audio")
                title: L10n.tr("player_hud_audio")
                onOpenReported: (open) => root.menuOpenReported(open)
                content: Component {
                    HudOptionList {
                        options: root.audioOptions
                        emptyText: L10n.tr("player_hud_no_audio_tracks_here")
                        scrollable: true
                        onPicked: (value) => {
                            root.audioPicked(value)
                            audioMenu.closeMenu()
                        }
                    }
                }
            }
            HudMenuButton {
                id: subtitleMenu
                visible: root.showSubtitleButton
                icon: "subtitles"
                iconSize: 25
                tooltip: L10n.tr("common_subtitles")
                title: L10n.tr("common_subtitles")
                onOpenReported: (open) => root.menuOpenReported(open)
                content: Component {
                    HudOptionList {
                        options: root.subtitleOptions
                        emptyText: L10n.tr("player_hud_no_subtitles_here")
                        scrollable: true
                        onPicked: (value) => {
                            root.subtitlePicked(value)
                            subtitleMenu.closeMenu()
                        }
                    }
                }
            }
            HudMenuButton {
                icon: "gear"
                tooltip: L10n.tr("settings")
                title: L10n.tr("common_settings")
                onOpenReported: (open) => root.menuOpenReported(open)
                content: Component {
                    Flickable {
                        implicitHeight: Math.min(settingsColumn.implicitHeight, 340)
                        contentHeight: settingsColumn.implicitHeight
                        interactive: contentHeight > height
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        Column {
                            id: settingsColumn
                            width: parent.width
                            HudMenuSectionTitle { width: parent.width; text: L10n.tr("fit") }
                            HudOptionList {
                                width: parent.width
                                options: root.fitOptions
                                onPicked: (value) => root.fitPicked(value)
                            }
                            Item { width: 1; height: 14 }
                            HudMenuSectionTitle { width: parent.width; text: L10n.tr("speed") }
                            HudOptionList {
                                width: parent.width
                                options: root.speedOptions
                                onPicked: (value) => root.speedPicked(value)
                            }
                        }
                    }
                }
            }
            // qmllint enable unqualified
            HudWindowButtons { chrome: root.screen.chrome }
        }
    }
}
