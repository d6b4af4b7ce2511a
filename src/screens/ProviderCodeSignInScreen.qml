import QtQuick
import Tovik.UiKit
import Tovik.Screens

// Takes a provider's sign-in code; without a provisioning service it only answers.
SignInPageScaffold {
    id: page
    objectName: "providerCodeSignInScreen"

    title: L10n.tr("activation_enter_activation_code_2")
    chipLabel: L10n.tr("common_accounts_2")
    chipIcon: "shieldTick"
    firstFocus: codeField.input
    onChip: SignInNavigation.pickNewAccount()

    readonly property ProviderCodeSignInScreenState screen: ProviderCodeSignInScreenState {}

    LabeledTextField {
        id: codeField
        objectName: "providerCode"
        width: parent.width
        hint: L10n.tr("activation_activation_code")
        iconName: "shieldTick"
        onSubmit: page.screen.submit(codeField.text)
    }
    PrimaryButton {
        objectName: "providerCodeSubmit"
        width: parent.width
        label: L10n.tr("activation_activate")
        iconName: "shieldTick"
        onTap: page.screen.submit(codeField.text)
    }
    SignInErrorLine {
        width: parent.width
        errorText: page.screen.errorText
    }
}
