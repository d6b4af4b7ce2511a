import QtQuick
import Tovik.UiKit
import Tovik.Screens

// Adds an Xtream Codes account once its login is accepted by the server.
SignInPageScaffold {
    id: page
    objectName: "xtreamSignInScreen"

    // Which launcher tile opened the page; both give the same form.
    property string flavour: "xtream"

    title: L10n.tr("xtream_login_enter_sign_details")
    chipLabel: L10n.tr("common_accounts")
    chipIcon: "shieldTick"
    firstFocus: nameField.input
    onChip: SignInNavigation.pickNewAccount()

    readonly property XtreamSignInScreenState screen: XtreamSignInScreenState {}

    function submit() {
        page.screen.submit(nameField.text, userField.text, passwordField.text, serverField.text)
    }

    LabeledTextField {
        id: nameField
        objectName: "xtreamName"
        width: parent.width
        hint: L10n.tr("common_any_name")
        iconName: "person"
        onSubmit: page.submit()
    }
    LabeledTextField {
        id: userField
        objectName: "xtreamUsername"
        width: parent.width
        hint: L10n.tr("xtream_login_username")
        iconName: "person"
        onSubmit: page.submit()
    }
    LabeledTextField {
        id: passwordField
        objectName: "xtreamPassword"
        width: parent.width
        hint: L10n.tr("xtream_login_password")
        iconName: "keyholeLock"
        obscure: !page.screen.passwordShown
        onSubmit: page.submit()
        ToolbarIconButton {
            objectName: "xtreamEye"
            y: 5
            width: 44
            height: 44
            IconTheme.color: Theme.fieldIcon
            icon: SvgIcon {
                svg: SignInIcons.named(page.screen.passwordShown ? "eye" : "eyeStruck")
                size: 22
            }
            tooltip: page.screen.passwordShown ? L10n.tr("xtream_login_hide_password") : L10n.tr("xtream_login_show_password")
            action: function () { page.screen.passwordShown = !page.screen.passwordShown }
        }
    }
    LabeledTextField {
        id: serverField
        objectName: "xtreamServer"
        width: parent.width
        hint: "http://example.com:port"
        iconName: "link"
        onSubmit: page.submit()
    }
    Item { width: 1; height: 4 }
    PrimaryButton {
        objectName: "xtreamSubmit"
        width: parent.width
        label: L10n.tr("xtream_login_sign")
        iconName: "signIn"
        busy: page.screen.busy
        onTap: page.submit()
    }
    SignInErrorLine {
        width: parent.width
        errorText: page.screen.errorText
    }
}
