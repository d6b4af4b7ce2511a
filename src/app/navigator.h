#pragma once

#include "settings_pages/settings_routes.h"

#include <QFuture>
#include <QHash>
#include <QJSValue>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqml.h>
#include <memory>
#include <vector>

namespace tovik {

// The names pages are opened by.
namespace route {
inline constexpr QLatin1StringView accounts{"accounts"};
inline constexpr QLatin1StringView addAccount{"add-account"};
inline constexpr QLatin1StringView catalog{"catalog"};
inline constexpr QLatin1StringView detail{"detail"};
inline constexpr QLatin1StringView multiView{"multiView"};
inline constexpr QLatin1StringView subscription = settings_route::subscription;
inline constexpr QLatin1StringView singleStreamSignIn{"single-stream-sign-in"};
inline constexpr QLatin1StringView deviceIdSignIn{"device-id-sign-in"};
inline constexpr QLatin1StringView downloads{"downloads"};
inline constexpr QLatin1StringView player{"player"};
inline constexpr QLatin1StringView livePlayer{"livePlayer"};
inline constexpr QLatin1StringView xtreamSignIn{"xtream-sign-in"};
inline constexpr QLatin1StringView m3uSignIn{"m3u-sign-in"};
inline constexpr QLatin1StringView providerCodeSignIn{"provider-code-sign-in"};
inline constexpr QLatin1StringView settings = settings_route::hub;
inline constexpr QLatin1StringView settingsGeneral = settings_route::general;
inline constexpr QLatin1StringView settingsAppearance = settings_route::appearance;
inline constexpr QLatin1StringView settingsStreamFormat = settings_route::streamFormat;
}  // namespace route

struct RouteArgument {
    QString name;
    QMetaType type;
    bool required = false;
};

// A page the navigator opens by name: its QML file and the arguments an
// opener may pass, which become the page's properties.
struct Route {
    QString name;
    QUrl page;
    QList<RouteArgument> arguments;
    // Properties the composition root gives every page of the route beside
    // the opener's arguments, such as its services; no opener names them.
    QVariantMap given = {};
};

// What is wrong with opening `route` with `arguments`; empty when nothing is.
// A number is accepted for any numeric argument, since QML passes whole
// numbers as int and others as double.
QString routeArgumentProblem(const Route &route, const QVariantMap &arguments);

// The application's page stack over a StackView. A page is opened by its
// route name; the opener awaits its result, which the page gives when it
// closes itself:
//     Navigator.open("player", { url: address }, function (result) { ... })
//     ... and in the page:  Navigator.close(result)
// A page that is closed any other way gives no result (undefined). An unknown
// route or a wrong argument is a programming error: it asserts in a debug
// build and opens nothing otherwise.
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;
    static Navigator &instance();

    // Adds the route, or replaces the one of the same name.
    void addRoute(const Route &route);
    const Route *route(const QString &name) const;  // none for an unknown name
    QStringList routeNames() const;  // sorted

    // The StackView the pages are shown in; its first item stays below all others.
    Q_INVOKABLE void attach(QQuickItem *stackView);

    // The result is an invalid QVariant when the page gave none.
    QFuture<QVariant> push(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE void open(const QString &route, const QVariantMap &arguments = {},
                          const QJSValue &onResult = QJSValue());
    // Closes the current page with its result; the first page never closes.
    Q_INVOKABLE void close(const QVariant &result = QVariant());
    // Closes every page above the first one.
    Q_INVOKABLE void closeToFirst();
    Q_INVOKABLE bool isCurrent(QQuickItem *page) const;
    bool canGoBack() const { return depth() > 1; }
    int depth() const;

signals:
    void depthChanged();

private:
    struct Entry;
    QJSValue callStack(const char *method, const QJSValueList &arguments);
    void finish(QQuickItem *page, const QVariant &result);

    QHash<QString, Route> m_routes;
    QPointer<QQuickItem> m_stack;
    QJSEngine *m_engine = nullptr;
    std::vector<std::unique_ptr<Entry>> m_entries;  // pushed pages, bottom first
};

}  // namespace tovik
