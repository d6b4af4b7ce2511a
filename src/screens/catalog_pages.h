#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace tovik {

// How the catalogue and detail screens open pages on the application's page
// stack by route name and wait for them to close. The application installs
// the stack; tests install a recorder.
class CatalogPages {
public:
    // The result is an invalid QVariant when the page gave none.
    using Push = std::function<QFuture<QVariant>(const QString &route, const QVariantMap &arguments)>;

    // Closes the current page, when it is not the first one.
    using Close = std::function<void()>;

    static void install(Push push, Close close);
    // A cancelled future while nothing is installed.
    static QFuture<QVariant> push(const QString &route, const QVariantMap &arguments);
    static void close();
};

}  // namespace tovik
