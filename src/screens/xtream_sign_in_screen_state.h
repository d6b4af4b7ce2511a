#pragma once

#include "screens/sign_in_form_state.h"

namespace tovik {

// The Xtream Codes sign-in page: checks the login against the server, then
// saves the account, makes it active and closes with it.
class XtreamSignInScreenState : public tovik::SignInFormState {  // qualified so the QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool passwordShown READ passwordShown WRITE setPasswordShown NOTIFY changed)

public:
    explicit XtreamSignInScreenState(QObject *parent = nullptr);
    XtreamSignInScreenState(SignInService &service, SignInPages *pages, QObject *parent = nullptr);

    bool passwordShown() const { return m_passwordShown; }
    void setPasswordShown(bool shown);

    Q_INVOKABLE void submit(const QString &name, const QString &username, const QString &password,
                            const QString &server);

private:
    bool m_passwordShown = false;
};

}  // namespace tovik
