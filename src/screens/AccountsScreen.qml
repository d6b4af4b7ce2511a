pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Playback
import Tovik.Screens

// The saved accounts. Shown by the start router it hands the chosen account
// on through `selected`; opened as a page it closes with it.
PageScaffold {
    id: page
    objectName: "accountsScreen"

    property alias handsOverSelection: accounts.handsOverSelection
    signal selected(var profile)
    signal accountDeleted()

    readonly property AccountsScreenState screen: AccountsScreenState {
        id: accounts
        onSelected: (profile) => page.selected(profile)
        onAccountDeleted: page.accountDeleted()
    }

    // The row the dialog asks about.
    property int pendingRow: -1

    function confirmDelete(row) {
        page.pendingRow = row
        confirm.open()
    }

    title: L10n.tr("common_accounts")
    leading: ToolbarIconButton {
        objectName: "accountsBack"
        icon: KitIcon { name: "back"; size: 26 }
        tooltip: L10n.tr("common_back")
        action: function () { SignInNavigation.back() }
    }
    actions: ToolbarIconButton {
        objectName: "accountsAdd"
        IconTheme.color: "white"
        icon: SvgIcon { svg: SignInIcons.named("personAdd"); size: 26 }
        tooltip: L10n.tr("common_add_account")
        action: function () { accounts.addAccount() }
    }
    body: Column {
        width: 520
        spacing: 12

        PageNote {
            objectName: "accountsError"
            visible: accounts.errorText !== ""
            width: parent.width
            text: accounts.errorText
        }
        BusyIndicator {
            visible: accounts.loading
            running: visible
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 24
            bottomPadding: 24
        }
        Repeater {
            model: accounts.loading ? [] : accounts.accountNames
            delegate: AccountCard {
                required property string modelData
                required property int index
                objectName: "account_" + index
                width: 520
                name: modelData
                active: index === accounts.activeRow
                onTap: accounts.switchTo(index)
                onRemove: page.confirmDelete(index)
            }
        }
        UiText {
            objectName: "accountsEmpty"
            visible: !accounts.loading && accounts.accountNames.length === 0
            width: parent.width
            topPadding: 24
            bottomPadding: 24
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr("common_no_saved_accounts")
            pixelSize: 17
            color: Theme.fieldIcon
        }
    }

    DownloadConfirmDialog {
        id: confirm
        objectName: "deleteAccountDialog"
        title: L10n.tr("profiles_delete_account")
        text: page.pendingRow >= 0 && page.pendingRow < accounts.accountNames.length
            ? L10n.trArgs("profiles_delete_0_its_sign_details", [accounts.accountNames[page.pendingRow]]) : ""
        confirmLabel: L10n.tr("common_delete")
        onConfirmed: accounts.deleteAccount(page.pendingRow)
        onClosed: page.forceActiveFocus()
    }
}
