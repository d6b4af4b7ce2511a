import QtQuick
import QtQuick.Controls
import Tovik.App

// The first page of the stack: shows the page the router state chooses. A page
// is built afresh whenever the state's page key changes, so another account
// gets a home screen of its own.
Item {
    id: router
    objectName: "startRouter"

    required property StartRouterState routerState

    // The screens the router chooses between. The account screens are
    // compiled only when the router first shows one, so that start-up does not
    // compile every screen behind them: a component set here is shown in place
    // of its page file, which is given the router state.
    property Component loadingPage: Component { LoadingPage {} }
    property Component consentPage: Component { ConsentScreen {} }
    property Component homePage
    property Component addAccountPage
    property Component accountsPage

    function pageComponent(page) {
        switch (page) {
        case StartRouterState.Loading: return loadingPage
        case StartRouterState.Consent: return consentPage
        case StartRouterState.Home: return homePage
        case StartRouterState.AddAccount: return addAccountPage
        default: return accountsPage
        }
    }

    function pageFile(page) {
        switch (page) {
        case StartRouterState.Home: return "RouterHomePage.qml"
        case StartRouterState.AddAccount: return "RouterLauncherPage.qml"
        default: return "RouterAccountsPage.qml"
        }
    }

    function rebuild() {
        current.sourceComponent = null
        current.source = ""
        const component = pageComponent(routerState.page)
        if (component)
            current.sourceComponent = component
        else
            current.setSource(pageFile(routerState.page), { routerState: routerState })
    }

    Loader {
        id: current
        objectName: "routerPage"
        anchors.fill: parent
        // Covered by another page, it keeps out of the Tab order.
        enabled: Navigator.depth <= 1
        // The page shown on top takes the keys (and hands them to its first control).
        onLoaded: if (enabled) (item as Item).forceActiveFocus()
    }
    StackView.onActivated: if (current.item) (current.item as Item).forceActiveFocus()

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
