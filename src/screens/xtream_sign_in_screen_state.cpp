/*
 * Adds a password visibility switch and a submit action to the shared sign-in form, whose run()
 * receives the task.
 */
#include "screens/xtream_sign_in_screen_state.h"

#include "screens/sign_in_service.h"

namespace tovik {

XtreamSignInScreenState::XtreamSignInScreenState(QObject *parent) : SignInFormState(parent) {}

XtreamSignInScreenState::XtreamSignInScreenState(SignInService &service, SignInPages *pages, QObject *parent)
    : SignInFormState(service, pages, parent)
{}

void XtreamSignInScreenState::setPasswordShown(bool shown)
{
    if (shown == m_passwordShown)
        return;
    m_passwordShown = shown;
    emit changed();
}

void XtreamSignInScreenState::submit(const QString &name, const QString &username, const QString &password,
                                     const QString &server)
{
    // The texts are captured by copy, so the task does not depend on the caller's references. The
    // service takes password and server before username, unlike submit(); all are strings, so the
    // compiler would not notice a swap.
    run([=, this] { return service().addXtreamProfile(name, password, server, username); });
}

}  // namespace tovik
