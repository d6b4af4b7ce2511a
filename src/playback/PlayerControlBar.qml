import QtQuick
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.Playback

// The control bar of the film and episode player. Below 720 px it is laid out
// 720 px wide and scaled down. It shows what it is given and reports every
// action; previous and next appear only when offered.
Item {
    id: root

    property real positionMs: 0
    property real durationMs: 0
    property bool playing: false
    property real volume: 100
    property bool fullScreen: false
    property bool miniPlayer: false
    property bool alwaysOnTop: false
    property bool hasPrevious: false
    property bool hasNext: false
    property bool showSubtitleButton: true
    property int skipSeconds: 10
    property OptionListModel audioOptions
    property OptionListModel subtitleOptions
    property OptionListModel fitOptions
    property OptionListModel speedOptions
    readonly property bool pointerOver: hover.hovered
    // Where the keys land when they wake the controls.
    readonly property alias playButton: playButton
    readonly property real layoutScale: Hud.controlBarScale(width)

    signal playPause()
    signal seek(real milliseconds)
    signal skip(int seconds)
    signal volumeChosen(real volume)
    signal fullScreenToggled()
    signal miniPlayerToggled()
    signal alwaysOnTopToggled()
    signal previous()
    signal next()
    signal audioPicked(string value)
    signal subtitlePicked(string value)
    signal fitPicked(string value)
    signal speedPicked(string value)
    signal menuOpenReported(bool open)

    implicitHeight: panel.height * layoutScale

    HoverHandler {
        id: hover
        cursorShape: Qt.ArrowCursor
    }

    Rectangle {
        id: panel
        width: Hud.controlBarLayoutWidth(root.width)
        height: column.implicitHeight + 28
        scale: root.layoutScale
        transformOrigin: Item.TopLeft
        radius: 14
        color: "#f20d0d0d"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)

        Column {
            id: column
            x: 24
            y: 14
            width: panel.width - 48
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
                    icon: root.playing ? "pause" : "play"
                    iconSize: 26
                    tooltip: root.playing ? L10n.tr("pause") : L10n.tr("common_play")
                    onPressed: root.playPause()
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
                    volume: root.volume
                    onVolumeChosen: (volume) => root.volumeChosen(volume)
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
                HudIconButton {
                    icon: root.alwaysOnTop ? "pin" : "pinOff"
                    tooltip: root.alwaysOnTop ? L10n.tr("dont_stay_on_top") : L10n.tr("stay_on_top")
                    active: root.alwaysOnTop
                    onPressed: root.alwaysOnTopToggled()
                }
                HudIconButton {
                    icon: root.miniPlayer ? "shrink" : "miniPlayer"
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
}
