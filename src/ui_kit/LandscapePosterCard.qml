import QtQuick
import Tovik.UiKit

// The wide card of the home poster rail; its hover effects are always on.
Item {
    id: root

    signal tap()
    property var item
    property real cardWidth: 320
    // Off in a rail: the rail is the Tab stop and marks its current card.
    property bool tabStop: true
    readonly property bool hovered: frame.hovered

    implicitWidth: cardWidth
    implicitHeight: 200

    CardFrame {
        id: frame
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        radius: 16
        glowBlur: 22
        glowOffset: 10
        glowBorderWidth: 2
        followSettings: false
        activeFocusOnTab: root.tabStop
        surfaceColor: Theme.frameFill
        Accessible.name: caption.text
        onTap: root.tap()

        RemoteImage {
            anchors.fill: parent
            radius: frame.radius
            address: root.item && root.item.logo ? root.item.logo : ""
            visible: shown
        }
        Rectangle {
            anchors.fill: parent
            radius: frame.radius
            color: "white"
            opacity: root.hovered ? 38 / 255 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        // The caption box along the bottom edge, holding the name.
        CardShade {
            radius: frame.radius
            shadeHeight: caption.height - 2 * caption.padding + 10 + 6
            middleAt: 0.54
            middleColor: Theme.posterShade
            endColor: Qt.rgba(0, 0, 0, 240 / 255)
        }
        ShadowedText {
            id: caption
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 8 - padding
            anchors.rightMargin: 8 - padding
            anchors.bottomMargin: 6 - padding
            height: implicitHeight
            text: root.item && root.item.name ? root.item.name : ""
            pixelSize: 13 * Theme.uiScale
            weight: Font.ExtraBold
            lineHeight: 1.05
            maximumLineCount: 2
            shadows: [{ alpha: 255, blur: 5 }]
        }
    }
}
