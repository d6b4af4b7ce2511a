import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The film and episode player page. PlayerScreenState holds every rule; this
// file lays out the picture, the overlays and the controls and passes the
// viewer's actions on.
FocusScope {
    id: root

    // Given by the route, and written straight into the state: its parts are
    // made over the services before any binding reads it.
    property alias services: screen.services
    property string url
    property string title
    property string profileId
    property string itemId
    property real startPosition: 0
    property var episodes: []
    property int startIndex: 0
    readonly property alias screenState: screen

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: (event) => { event.accepted = screen.chrome.handleKey(event.key, root.Window.activeFocusItem, root) }

    PlayerScreenState {
        id: screen
        url: root.url
        title: root.title
        profileId: root.profileId
        itemId: root.itemId
        startPosition: root.startPosition
        episodes: root.episodes
        startIndex: root.startIndex
    }

    FocusReturn { item: root }
    ControlsWake {
        page: root
        landing: bar.playButton
        controlsShown: screen.chrome.controlsVisible
        onPressed: screen.chrome.showControlsAndArmHide()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    PlayerPicture {
        anchors.fill: parent
        screen: root.screenState
        subtitleLift: screen.chrome.controlsVisible ? bar.height + bar.anchors.bottomMargin : 0
        messageBottomMargin: 120

        NextEpisodeCard {
            visible: screen.nextCardShown && screen.hasNextEpisode
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 44
            width: implicitWidth
            height: implicitHeight
            nextTitle: screen.nextTitle
            secondsLeft: screen.countdownRunning ? screen.countdown : -1
            onPlayNext: screen.switchEpisode(1)
        }

        PlayerControlsLayer {
            anchors.fill: parent
            chrome: screen.chrome

            PlayerTopShade {
                visible: !screen.chrome.miniPlayer
                anchors.left: parent.left
                anchors.right: parent.right
                height: 88
                HudIconButton {
                    id: backButton
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    y: 12
                    icon: "strokeBack"
                    iconSize: 24
                    tooltip: L10n.tr("common_back")
                    onPressed: screen.closeScreen()
                }
                UiText {
                    anchors.left: backButton.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: backButton.verticalCenter
                    text: screen.currentTitle
                    // Set, so that it is mirrored with the layout whatever the title's own direction.
                    horizontalAlignment: Text.AlignLeft
                    pixelSize: 17
                    font.weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            PlayerControlBar {
                id: bar
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                height: implicitHeight
                screen: root.screenState
                positionMs: screen.positionMs
                durationMs: screen.durationMs
                hasPrevious: screen.hasPreviousEpisode
                hasNext: screen.hasNextEpisode
                showSubtitleButton: screen.showSubtitleButton
                skipSeconds: screen.skipSeconds
                audioOptions: screen.audioOptions
                subtitleOptions: screen.subtitleOptions
                fitOptions: screen.fitOptions
                speedOptions: screen.speedOptions
                onSeek: (milliseconds) => screen.seekTo(milliseconds)
                onSkip: (seconds) => screen.skipBy(seconds)
                onPrevious: screen.switchEpisode(-1)
                onNext: screen.switchEpisode(1)
                onAudioPicked: (value) => screen.selectAudioTrack(value)
                onSubtitlePicked: (value) => screen.selectSubtitleTrack(value)
                onFitPicked: (value) => screen.chooseFit(value)
                onSpeedPicked: (value) => screen.chooseSpeed(value)
                onMenuOpenReported: (open) => screen.chrome.onMenuOpenChanged(open)
            }
        }
    }
}
