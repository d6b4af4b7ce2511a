#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tovik {

// How the sign-in pages open and close routes on the application's page
// stack, which knows its pages by name. The application installs the one its
// pages use; tests give their own.
class SignInPages {
public:
    virtual ~SignInPages() = default;
    // The result is an invalid QVariant when the page gave none.
    virtual QFuture<QVariant> push(const QString &route, const QVariantMap &arguments) = 0;
    // Closes the current page with `result`.
    virtual void close(const QVariant &result) = 0;

    static SignInPages *shared();  // null while none is installed
    static void install(SignInPages *pages);
};

}  // namespace tovik
