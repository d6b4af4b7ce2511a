import QtQuick
import Tovik.UiKit

// The keep-watching pill of an episode card.
Rectangle {
    id: root

    signal tap()

    implicitWidth: row.implicitWidth + 44
    implicitHeight: 52
    radius: 12
    color: area.containsMouse ? Theme.hoverGold : Theme.highlightGold
    Behavior on color { ColorAnimation { duration: 140 } }
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: L10n.tr("keep_watching")
    Accessible.onPressAction: root.tap()
    Keys.onReturnPressed: root.tap()
    Keys.onSpacePressed: root.tap()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        KitIcon {
            name: "play"
            size: 22
            anchors.verticalCenter: parent.verticalCenter
            IconTheme.color: "white"
        }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.tr("keep_watching")
            pixelSize: 17
            font.weight: Font.ExtraBold
            Accessible.ignored: true
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }

    FocusRing { radius: 12 }
}
