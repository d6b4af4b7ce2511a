import QtQuick
import Tovik.UiKit
import Tovik.Screens

// Shows this computer's device identifier; no account list is registered for it.
SignInPageScaffold {
    id: page
    objectName: "deviceIdSignInScreen"

    readonly property DeviceIdSignInScreenState screen: DeviceIdSignInScreenState {}

    title: L10n.tr("device_id_device_id")
    chipLabel: L10n.tr("common_accounts_2")
    chipIcon: "shieldTick"
    onChip: SignInNavigation.pickNewAccount()
    deviceIdText: page.screen.deviceIdText
    firstFocus: deviceIdBadge

    Item { width: 1; height: 30 }
    KitIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "search"
        size: 64
        Accessible.ignored: true
    }
    Item { width: 1; height: 14 }
    UiText {
        objectName: "deviceIdNothingFound"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr("device_id_nothing_found")
        pixelSize: 17
        color: Theme.infoText
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 10 }
    UiText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.tr("device_id_no_list_registered_id_give")
        pixelSize: 13
        color: Qt.rgba(1, 1, 1, 140 / 255)
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 30 }
}
