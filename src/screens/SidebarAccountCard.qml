import QtQuick
import Tovik.UiKit
import Tovik.Screens

// Whose catalogue this is, when the subscription ends and how long is left.
Rectangle {
    id: root

    required property CategorySidebarState sidebar

    radius: 14
    color: Theme.faintFill
    Accessible.role: Accessible.StaticText
    Accessible.name: account.label + " " + account.value + ", " + expires.label + " " + expires.value + ", "
                     + timeLeft.label + " " + timeLeft.value

    AvatarDisc {
        id: avatar
        size: 36
        width: 36
        height: 36
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        SidebarAccountLine {
            id: account
            width: parent.width
            label: L10n.tr("catalog_username")
            value: root.sidebar.accountValue
            valueColor: "white"
            valueWeight: Font.Black
            pixelSize: 14
        }
        SidebarAccountLine {
            id: expires
            width: parent.width
            label: L10n.tr("catalog_expires")
            value: root.sidebar.expiresValue
        }
        SidebarAccountLine {
            id: timeLeft
            width: parent.width
            label: L10n.tr("catalog_time_left")
            value: root.sidebar.timeLeftValue
        }
    }
}
