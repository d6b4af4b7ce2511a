import QtQuick
import Tovik.App
import Tovik.Screens

// The home screen of the router state's account.
HomeScreen {
    required property StartRouterState routerState

    repository: routerState.repository
    onOpenAccounts: routerState.switchAccount()
}
