#pragma once

#include "screens/sign_in_pages.h"

namespace tovik {

class Navigator;

// The sign-in pages open and close their routes on the application's page stack.
class NavigatorSignInPages : public SignInPages {
public:
    explicit NavigatorSignInPages(Navigator &navigator) : m_navigator(navigator) {}
    QFuture<QVariant> push(const QString &route, const QVariantMap &arguments) override;
    void close(const QVariant &result) override;

private:
    Navigator &m_navigator;
};

}  // namespace tovik
