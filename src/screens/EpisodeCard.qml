import QtQuick
import Qt5Compat.GraphicalEffects
import Tovik.UiKit
import Tovik.Playback
import Tovik.Screens

// One episode of the detail screen: thumbnail, number, stars, run time and
// plot, a keep-watching pill when it can resume, and its download button.
Item {
    id: root

    signal tap()
    property var item
    property int number: 1
    property string logo
    property int ratingSteps: -1  // -1: no rating
    property string runtime: "-"
    property string plot
    property bool highlighted: false
    property bool resumable: false
    property string seriesName
    readonly property bool hovered: area.containsMouse
    readonly property bool glow: hovered && Settings.glowDetail
    readonly property bool grows: hovered && Settings.hoverAnimations
    readonly property bool downloads: Settings.showDownloadButton

    implicitHeight: Math.max(thumb.height, texts.implicitHeight) + 24
    scale: grows ? 1.02 : 1.0
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: episodeTitle.text
    Accessible.onPressAction: root.tap()
    Keys.onReturnPressed: root.tap()
    Keys.onSpacePressed: root.tap()

    RectangularGlow {
        anchors.fill: card
        anchors.topMargin: 10
        anchors.bottomMargin: -10
        visible: root.glow
        glowRadius: 12
        cornerRadius: 16 + glowRadius
        color: Theme.cardShadow
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: root.glow ? Qt.rgba(0, 0, 0, 82 / 255) : Qt.rgba(0, 0, 0, 46 / 255)
        border.width: root.highlighted ? 2 : 1
        border.color: root.highlighted ? Qt.rgba(1, 1, 1, 209 / 255)
                                       : (root.glow ? Qt.rgba(1, 1, 1, 61 / 255) : "transparent")
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }

    Rectangle {
        id: thumb
        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 12
        width: 208
        height: 117
        radius: 10
        color: Theme.divider
        clip: true
        UiText {
            visible: !picture.shown
            anchors.centerIn: parent
            text: "TOVIK"
            font.weight: Font.Black
            pixelSize: 18
            color: Theme.idleBorder
            Accessible.ignored: true
        }
        RemoteImage {
            id: picture
            anchors.fill: parent
            address: root.logo
            visible: shown
        }
        // The play badge.
        Rectangle {
            anchors.centerIn: parent
            width: 42
            height: 42
            radius: 21
            color: Qt.rgba(0, 0, 0, 122 / 255)
            border.width: 3
            border.color: "white"
            KitIcon {
                anchors.centerIn: parent
                name: "play"
                size: 20
                IconTheme.color: "white"
            }
        }
    }

    Column {
        id: texts
        anchors.left: thumb.right
        anchors.leftMargin: 18
        anchors.right: actions.left
        anchors.rightMargin: 18
        y: 12
        UiText {
            id: episodeTitle
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: L10n.trArgs("detail_episode_0", [root.number])
            pixelSize: 20
            font.weight: Font.Black
            lineHeight: 1.2
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Item { width: 1; height: 6; visible: root.ratingSteps >= 0 }
        RatingStars {
            anchors.left: parent.left  // on the start side, mirrored with the page
            visible: root.ratingSteps >= 0
            steps: Math.max(0, root.ratingSteps)
            starSize: 15
        }
        Item { width: 1; height: 8; visible: root.runtime !== "-" }
        Rectangle {
            anchors.left: parent.left
            visible: root.runtime !== "-"
            width: chip.implicitWidth + 20
            height: chip.implicitHeight + 8
            radius: 7
            color: Theme.softBorder
            UiText {
                id: chip
                anchors.centerIn: parent
                text: root.runtime
                pixelSize: 12.5
                font.weight: Font.Bold
            }
        }
        Item { width: 1; height: 10; visible: root.plot !== "" }
        UiText {
            visible: root.plot !== ""
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: root.plot
            color: Qt.rgba(1, 1, 1, 163 / 255)
            pixelSize: 13.5
            lineHeight: 1.35
            maximumLineCount: 6
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        ResumePill {
            visible: root.resumable
            anchors.verticalCenter: parent.verticalCenter
            onTap: root.tap()
        }
        DownloadButton {
            visible: root.downloads
            anchors.verticalCenter: parent.verticalCenter
            item: root.item
            subtitle: root.seriesName
            offerDownloadsLink: true
            sideMenu: true
        }
    }

    FocusRing { radius: 16 }
}
