import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Playback
import Tovik.Screens

// What the provider says about the account's subscription.
PageScaffold {
    id: page
    objectName: "subscriptionScreen"

    required property CatalogRepository repository

    readonly property SubscriptionScreenState screen: SubscriptionScreenState {
        id: subscription
        repository: page.repository
    }
    readonly property color statusColor: subscription.statusActive ? Theme.success : Theme.warning

    title: L10n.tr("common_subscription")
    firstFocus: details
    leading: GlassIconButton {
        objectName: "subscriptionBack"
        icon: KitIcon { name: "back"; size: 30 }
        tooltip: L10n.tr("subscription_back_home")
        onTap: SignInNavigation.back()
    }
    body: Item {
        width: Math.min(1180, page.width - 2 * 38)
        height: subscription.loading ? spinner.height + 2 * 60
              : subscription.playlistAccount ? noSubscription.height : details.height

        BusyIndicator {
            id: spinner
            visible: subscription.loading
            running: visible
            anchors.centerIn: parent
        }
        UiText {
            id: noSubscription
            objectName: "subscriptionNone"
            visible: !subscription.loading && subscription.playlistAccount
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.tr("subscription_m3u_accounts_carry_no_subscription")
        }
        Column {
            id: details
            visible: !subscription.loading && !subscription.playlistAccount
            width: parent.width

            PageNote {
                objectName: "subscriptionError"
                visible: subscription.errorText !== ""
                width: parent.width
                text: subscription.errorText
            }
            Item { visible: subscription.errorText !== ""; width: 1; height: 16 }
            Rectangle {
                width: parent.width
                height: accountRow.height + 2 * 20
                radius: 14
                color: Theme.cardBase
                Row {
                    id: accountRow
                    x: 22
                    y: 20
                    width: parent.width - 2 * 22
                    spacing: 24
                    AvatarDisc { size: 78; anchors.verticalCenter: parent.verticalCenter; Accessible.ignored: true }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 78 - 24
                        spacing: 6
                        Row {
                            width: parent.width
                            UiText {
                                id: playlistLabel
                                text: L10n.tr("subscription_playlist")
                                color: Theme.labelGrey
                                pixelSize: 26
                                font.weight: Font.Medium
                            }
                            UiText {
                                objectName: "subscriptionAccountName"
                                width: Math.min(implicitWidth, parent.width - playlistLabel.width)
                                text: subscription.accountName
                                Accessible.role: Accessible.Heading
                                pixelSize: 26
                                font.weight: Font.Black
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        Row {
                            // Anchored so that it follows the reading direction.
                            anchors.left: parent.left
                            spacing: 7
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 7
                                height: 7
                                radius: 3.5
                                color: page.statusColor
                            }
                            UiText {
                                objectName: "subscriptionStatus"
                                text: subscription.statusText
                                color: page.statusColor
                                pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 24 }
            UiText {
                anchors.left: parent.left
                anchors.leftMargin: 2
                text: L10n.tr("subscription_account")
                Accessible.role: Accessible.Heading
                pixelSize: 13
                font.weight: Font.ExtraBold
            }
            Item { width: 1; height: 10 }
            SubscriptionCard {
                width: parent.width
                SubscriptionRow { objectName: "rowUsername"; width: parent.width; label: L10n.tr("common_username"); value: subscription.username }
                Rectangle { width: parent.width; height: 1; color: Theme.divider }
                SubscriptionRow {
                    objectName: "rowStatus"
                    width: parent.width
                    label: L10n.tr("common_state_2")
                    value: subscription.statusText
                    valueColor: page.statusColor
                    bold: true
                }
                Rectangle { width: parent.width; height: 1; color: Theme.divider }
                SubscriptionRow { objectName: "rowExpires"; width: parent.width; label: L10n.tr("subscription_expires"); value: subscription.expiresText }
                Rectangle { width: parent.width; height: 1; color: Theme.divider }
                SubscriptionRow {
                    objectName: "rowDaysLeft"
                    width: parent.width
                    label: L10n.tr("common_time_left")
                    value: subscription.daysLeft
                    valueColor: Theme.warning
                    bold: true
                }
            }
            Item { width: 1; height: 24 }
            UiText {
                anchors.left: parent.left
                anchors.leftMargin: 2
                text: L10n.tr("subscription_connection")
                Accessible.role: Accessible.Heading
                pixelSize: 13
                font.weight: Font.ExtraBold
            }
            Item { width: 1; height: 10 }
            SubscriptionCard {
                width: parent.width
                SubscriptionRow { objectName: "rowActiveConnections"; width: parent.width; label: L10n.tr("subscription_active_connections"); value: subscription.activeConnections }
                Rectangle { width: parent.width; height: 1; color: Theme.divider }
                SubscriptionRow { objectName: "rowConnectionsAllowed"; width: parent.width; label: L10n.tr("subscription_connections_allowed"); value: subscription.connectionsAllowed }
                Rectangle { width: parent.width; height: 1; color: Theme.divider }
                SubscriptionRow { objectName: "rowCreated"; width: parent.width; label: L10n.tr("subscription_created"); value: subscription.createdText }
            }
        }
    }
}
