/*
 * Opens pages on a QML StackView and gives each opener a future for the page's result. push checks
 * the arguments against the route, has the StackView build the page through the JavaScript engine
 * and stores an Entry with the page and its promise. close, closeToFirst and the page's destroyed
 * signal all end in finish, which settles that promise; whichever comes first decides the result.
 * The route must be added and a StackView attached before push can open a page.
 */
#include "app/navigator.h"

#include "core/errors.h"

#include <QJSEngine>
#include <QPromise>
#include <QUrl>
#include <QtQml/qqml.h>
#include <algorithm>

namespace tovik {

struct Navigator::Entry {
    QQuickItem *page = nullptr;  // compared only; the page may be gone already
    QPromise<QVariant> promise;
};

namespace {

// These types may stand in for one another as arguments; a type left out, such as bool, has to
// match exactly.
bool isNumber(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Missing required arguments are looked for first, and the first problem found is returned. With
// startPosition declared as double, an int 90 passes because both types are numeric, while the
// string "90" is reported as a QString, not a double.
QString routeArgumentProblem(const Route &route, const QVariantMap &arguments)
{
    for (const RouteArgument &argument : route.arguments) {
        if (argument.required && !arguments.contains(argument.name))
            return QStringLiteral("%1: missing \"%2\"").arg(route.name, argument.name);
    }
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        const auto declared = std::find_if(route.arguments.cbegin(), route.arguments.cend(),
                                           [&](const RouteArgument &argument) { return argument.name == it.key(); });
        if (declared == route.arguments.cend())
            return QStringLiteral("%1: unknown argument \"%2\"").arg(route.name, it.key());
        const QMetaType given = it.value().metaType();
        if (given != declared->type && !(isNumber(given) && isNumber(declared->type)))
            return QStringLiteral("%1: \"%2\" is a %3, not a %4")
                .arg(route.name, it.key(), QLatin1String(given.name()), QLatin1String(declared->type.name()));
    }
    return {};
}

Navigator::Navigator(QObject *parent) : QObject(parent) {}

Navigator::~Navigator()
{
    // Destroying an unfinished QPromise cancels its future, so waiting openers are given the
    // invalid QVariant that stands for no result.
    for (const auto &entry : m_entries) {
        entry->promise.addResult(QVariant());
        entry->promise.finish();
    }
}

Navigator &Navigator::instance()
{
    static Navigator navigator;
    return navigator;
}

void Navigator::addRoute(const Route &route)
{
    m_routes.insert(route.name, route);
}

// The pointer goes into m_routes, so it must not be kept across an addRoute.
const Route *Navigator::route(const QString &name) const
{
    const auto found = m_routes.constFind(name);
    return found == m_routes.constEnd() ? nullptr : &*found;
}

QStringList Navigator::routeNames() const
{
    QStringList names = m_routes.keys();
    names.sort();
    return names;
}

void Navigator::attach(QQuickItem *stackView)
{
    if (m_stack)
        disconnect(m_stack, nullptr, this, nullptr);
    m_stack = stackView;
    m_engine = stackView ? qjsEngine(stackView) : nullptr;
    if (stackView)
        connect(stackView, SIGNAL(depthChanged()), this, SIGNAL(depthChanged()));
    emit depthChanged();
}

// Needs m_stack and m_engine to be set. A script error is logged and returned, and push then gets
// null from toQObject().
QJSValue Navigator::callStack(const char *method, const QJSValueList &arguments)
{
    // StackView's push and pop take JavaScript arguments only.
    QJSValue stack = m_engine->newQObject(m_stack);
    QJSValue result = stack.property(QLatin1String(method)).callWithInstance(stack, arguments);
    if (result.isError())
        qWarning("Navigator: %s failed: %s", method, qPrintable(result.toString()));
    return result;
}

QFuture<QVariant> Navigator::push(const QString &route, const QVariantMap &arguments)
{
    const Route *found = this->route(route);
    const QString problem =
        found ? routeArgumentProblem(*found, arguments) : QStringLiteral("no route \"%1\"").arg(route);
    if (!problem.isEmpty()) {
        qWarning("Navigator: %s", qPrintable(problem));
        Q_ASSERT_X(false, "Navigator::push", qPrintable(problem));
        return QtFuture::makeReadyFuture(QVariant());
    }
    if (!m_stack || !m_engine)
        return QtFuture::makeReadyFuture(QVariant());
    // The route's given properties go in last, so they win over an opener's argument of the same
    // name.
    QVariantMap properties = arguments;
    for (auto it = found->given.cbegin(); it != found->given.cend(); ++it)
        properties.insert(it.key(), it.value());
    auto *item = qobject_cast<QQuickItem *>(
        callStack("push", {QJSValue(found->page.toString()), m_engine->toScriptValue(properties)}).toQObject());
    if (!item)
        return QtFuture::makeReadyFuture(QVariant());
    auto entry = std::make_unique<Entry>();
    entry->page = item;
    entry->promise.start();
    QFuture<QVariant> future = entry->promise.future();
    m_entries.push_back(std::move(entry));
    // Covers a page that goes away without close. After a normal close the entry is already gone
    // and finish does nothing.
    connect(item, &QObject::destroyed, this, [this, item] { finish(item, QVariant()); });
    return future;
}

void Navigator::open(const QString &route, const QVariantMap &arguments, const QJSValue &onResult)
{
    // The handler also runs when push opened nothing, since push then returns a finished future
    // with an invalid QVariant.
    endUnwatched(push(route, arguments).then(this, [this, onResult](const QVariant &result) {
        if (!onResult.isCallable() || !m_engine)
            return;
        const QJSValue outcome = onResult.call({m_engine->toScriptValue(result)});
        if (outcome.isError())
            qWarning("Navigator: result handler failed: %s", qPrintable(outcome.toString()));
    }));
}

void Navigator::close(const QVariant &result)
{
    if (!canGoBack())
        return;
    // Read before the pop, after which currentItem is the page beneath.
    QQuickItem *page = m_stack->property("currentItem").value<QQuickItem *>();
    callStack("pop", {});
    finish(page, result);
}

void Navigator::closeToFirst()
{
    if (!canGoBack())
        return;
    const QJSValue first = callStack("get", {0});
    callStack("pop", {first});
    // Collected first because finish erases from m_entries, which would invalidate the loop's
    // iterators. The first page stays open, so an entry it may have is kept.
    QList<QQuickItem *> closed;
    for (const auto &entry : m_entries) {
        if (entry->page != first.toQObject())
            closed.append(entry->page);
    }
    for (QQuickItem *page : closed)
        finish(page, QVariant());
}

bool Navigator::isCurrent(QQuickItem *page) const
{
    // The null check on page keeps a null argument from matching a stack that has no current item.
    return page && m_stack && m_stack->property("currentItem").value<QQuickItem *>() == page;
}

// Gives 0 without a stack, which makes canGoBack false and turns close and closeToFirst into
// no-ops.
int Navigator::depth() const
{
    return m_stack ? m_stack->property("depth").toInt() : 0;
}

void Navigator::finish(QQuickItem *page, const QVariant &result)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [page](const auto &entry) { return entry->page == page; });
    if (found == m_entries.end())
        return;
    // The entry leaves the list before its promise is settled, as a continuation may push or close
    // pages and change m_entries.
    std::unique_ptr<Entry> entry = std::move(*found);
    m_entries.erase(found);
    entry->promise.addResult(result);
    entry->promise.finish();
}

}  // namespace tovik
