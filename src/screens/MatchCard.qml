import QtQuick
import Tovik.UiKit
import Tovik.Screens

// One of today's matches: title, competition, date and time, a live badge and
// the channels that carry it, with a stripe by kind of sport.
Item {
    id: root

    signal tap()
    property real cardScale: 1
    property string title
    property string subtitle
    property string dateText
    property string channelsText
    property bool live: false
    property bool matched: false
    property color stripeColor: Theme.neutralStripe
    readonly property bool hovered: hover.hovered

    width: 232 * cardScale
    height: 116 * cardScale
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle + ", " + dateText + ", " + channelsText
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Item {
        id: card
        anchors.fill: parent
        anchors.topMargin: 2 * root.cardScale
        anchors.bottomMargin: 2 * root.cardScale
        scale: root.hovered ? 1.045 : 1
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        BoxShadow {
            opacity: root.hovered ? 1 : 0
            radius: 16 * root.cardScale; blur: 22; offsetY: 8; color: Qt.rgba(0, 0, 0, 0.55)
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        GradientBox {
            anchors.fill: parent
            radius: 16 * root.cardScale
            startColor: root.live ? (root.hovered ? "#FF4A151C" : "#FF3A1015") : (root.hovered ? "#FF1D2E4C" : "#FF152238")
            endColor: root.live ? (root.hovered ? "#FF230C11" : "#FF1A0A0E") : (root.hovered ? "#FF121D31" : "#FF0E1626")
            borderColor: Qt.rgba(1, 1, 1, root.hovered ? 0.35 : 0.15)
            Behavior on startColor { ColorAnimation { duration: 150 } }
            Behavior on endColor { ColorAnimation { duration: 150 } }
        }
        Rectangle {
            id: stripe
            objectName: "matchStripe"
            anchors.left: parent.left
            anchors.leftMargin: 12 * root.cardScale
            anchors.verticalCenter: parent.verticalCenter
            width: 4 * root.cardScale
            height: parent.height - 20 * root.cardScale
            radius: 2 * root.cardScale
            color: root.live ? Theme.liveRed : root.stripeColor
        }
        Column {
            anchors.left: stripe.right
            anchors.leftMargin: 14 * root.cardScale
            anchors.right: parent.right
            anchors.rightMargin: 18 * root.cardScale
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            AutoFitText {
                objectName: "matchTitle"
                Accessible.ignored: true
                width: parent.width
                text: root.title
                horizontalAlignment: Text.AlignLeft  // set, so that it follows the layout's direction
                baseSize: 14 * root.cardScale
                minimumSize: 9 * root.cardScale
                font.weight: 800
                lineHeight: 1.12
            }
            Item { width: 1; height: 4 * root.cardScale }
            UiText {
                Accessible.ignored: true
                width: parent.width
                text: root.subtitle
                horizontalAlignment: Text.AlignLeft
                pixelSize: 11 * root.cardScale
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Row {
                width: parent.width
                spacing: 5 * root.cardScale
                Rectangle {
                    objectName: "liveBadge"
                    visible: root.live
                    anchors.verticalCenter: parent.verticalCenter
                    width: badge.implicitWidth + 12 * root.cardScale
                    height: badge.implicitHeight + 2 * root.cardScale
                    radius: 5 * root.cardScale
                    color: Theme.liveRed
                    UiText {
                        id: badge
                        Accessible.ignored: true
                        anchors.centerIn: parent
                        text: L10n.tr("common_live")
                        pixelSize: 9.5 * root.cardScale
                        font.weight: 900
                    }
                }
                UiText {
                    Accessible.ignored: true
                    width: parent.width - (root.live ? badge.implicitWidth + 17 * root.cardScale : 0)
                    text: root.dateText
                    horizontalAlignment: Text.AlignLeft
                    pixelSize: 11 * root.cardScale
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            Item { width: 1; height: 4 * root.cardScale }
            Row {
                width: parent.width
                spacing: 5 * root.cardScale
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 13 * root.cardScale
                    svg: root.matched ? Icons.named("playCircle") : Icons.named("tv")
                    opacity: root.matched ? 1 : 0.55
                    IconTheme.color: root.matched ? Theme.success : "white"
                }
                UiText {
                    Accessible.ignored: true
                    width: parent.width - 18 * root.cardScale
                    text: root.channelsText
                    horizontalAlignment: Text.AlignLeft
                    pixelSize: 11.5 * root.cardScale
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, root.matched ? 1 : 0.45)
                }
            }
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }

    FocusRing { radius: 16 * root.cardScale }
}
