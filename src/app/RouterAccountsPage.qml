import QtQuick
import Tovik.App
import Tovik.Screens

// The accounts screen, handing the chosen account to the router state.
AccountsScreen {
    required property StartRouterState routerState

    handsOverSelection: true
    onSelected: (profile) => routerState.selectAccount(profile)
    onAccountDeleted: () => routerState.reload()
}
