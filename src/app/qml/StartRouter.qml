import QtQuick
import Tovik.App
import Tovik.Screens

// The first page of the stack: shows the page the router state chooses. A page
// is built afresh whenever the state's page key changes, so another account
// gets a home screen of its own.
Item {
    id: router
    objectName: "startRouter"

    required property StartRouterState routerState

    // The screens the router chooses between; the account screens take the
    // router state's account, repository and actions.
    property Component loadingPage: Component { LoadingPage {} }
    property Component consentPage: Component { ConsentScreen {} }
    // The home screen reads the router through its id from the Loader's
    // context, which the linter cannot follow.
    // qmllint disable unqualified
    property Component homePage: Component {
        HomeScreen {
            repository: router.routerState.repository
            onOpenAccounts: router.routerState.switchAccount()
        }
    }
    // qmllint enable unqualified
    property Component addAccountPage: Component {
        AddAccountLauncher { onAccountAdded: (profile) => router.routerState.selectAccount(profile) }
    }
    property Component accountsPage: Component {
        AccountsScreen {
            handsOverSelection: true
            onSelected: (profile) => router.routerState.selectAccount(profile)
            onAccountDeleted: () => router.routerState.reload()
        }
    }

    function pageComponent(page) {
        switch (page) {
        case StartRouterState.Loading: return loadingPage
        case StartRouterState.Consent: return consentPage
        case StartRouterState.Home: return homePage
        case StartRouterState.AddAccount: return addAccountPage
        default: return accountsPage
        }
    }

    function rebuild() {
        current.sourceComponent = null
        current.sourceComponent = pageComponent(routerState.page)
    }

    Loader {
        id: current
        objectName: "routerPage"
        anchors.fill: parent
        // Covered by another page, it keeps out of the Tab order.
        enabled: Navigator.depth <= 1
    }

    Connections {
        target: router.routerState
        function onPageKeyChanged() { router.rebuild() }
    }
    // The consent screen's acceptance goes to the router state.
    Connections {
        target: current.item
        ignoreUnknownSignals: true
        function onAccepted() { router.routerState.consentAccepted() }
    }

    Component.onCompleted: rebuild()
}
