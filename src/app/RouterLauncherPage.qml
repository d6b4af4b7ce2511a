import QtQuick
import Tovik.App
import Tovik.Screens

// The add-account launcher, handing the added account to the router state.
AddAccountLauncher {
    required property StartRouterState routerState

    onAccountAdded: (profile) => routerState.selectAccount(profile)
}
