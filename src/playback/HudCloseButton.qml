import QtQuick
import Tovik.UiKit

// The round close button of a menu panel.
Rectangle {
    id: root

    signal tapped()

    width: 32
    height: 32
    radius: 16
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: L10n.tr("close")
    Accessible.onPressAction: tapped()
    color: Qt.rgba(1, 1, 1, area.containsMouse ? 0.12 : 0)

    KitIcon { anchors.centerIn: parent; name: "close"; size: 18 }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
