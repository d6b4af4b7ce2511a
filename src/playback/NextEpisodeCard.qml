import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The card that offers the next episode, with the seconds left while a countdown runs.
Item {
    id: root

    property string nextTitle
    property int secondsLeft: -1   // -1: no countdown
    readonly property bool hovered: area.containsMouse

    signal playNext()

    implicitWidth: Math.min(320, row.implicitWidth + 40)
    implicitHeight: row.implicitHeight + 32
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: heading.text
    Accessible.description: nextTitle
    Accessible.onPressAction: playNext()

    BoxShadow { radius: 16; blur: 20; offsetY: 6; color: Theme.glowShadow }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.hovered ? Theme.activeGold : "#e0121216"
        border.width: 1
        border.color: Theme.offTrack
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    Row {
        id: row
        x: 20
        y: 16
        spacing: 12
        PlayerIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "nextEpisode"
            size: 30
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.max(heading.implicitWidth, name.implicitWidth), 320 - 40 - 30 - 12)
            spacing: 2
            UiText {
                id: heading
                Accessible.ignored: true
                width: parent.width
                text: root.secondsLeft >= 0 ? L10n.trArgs("player_hud_next_episode_0", [root.secondsLeft])
                                            : L10n.tr("common_next_episode")
                // Set, so that both lines follow the layout whatever the title's own direction.
                horizontalAlignment: Text.AlignLeft
                pixelSize: 17
                font.weight: Font.ExtraBold
                // Wrapped rather than cut: in some languages the seconds would fall off the end.
                wrapMode: Text.Wrap
            }
            UiText {
                id: name
                Accessible.ignored: true
                width: parent.width
                text: root.nextTitle
                horizontalAlignment: Text.AlignLeft
                pixelSize: 14
                color: Theme.softText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.playNext()
    }
}
