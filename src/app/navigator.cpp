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

Navigator::Navigator(QObject *parent) : QObject(parent) {}

Navigator::~Navigator()
{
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

QJSValue Navigator::callStack(const char *method, const QJSValueList &arguments)
{
    // StackView's push and pop take JavaScript arguments only.
    QJSValue stack = m_engine->newQObject(m_stack);
    QJSValue result = stack.property(QLatin1String(method)).callWithInstance(stack, arguments);
    if (result.isError())
        qWarning("Navigator: %s failed: %s", method, qPrintable(result.toString()));
    return result;
}

QFuture<QVariant> Navigator::push(const QVariant &page, const QVariantMap &properties)
{
    if (!m_stack || !m_engine)
        return QtFuture::makeReadyFuture(QVariant());
    const QJSValue pageValue = page.metaType() == QMetaType::fromType<QUrl>()
                                   ? QJSValue(page.toUrl().toString())
                                   : m_engine->toScriptValue(page);
    auto *item = qobject_cast<QQuickItem *>(
        callStack("push", {pageValue, m_engine->toScriptValue(properties)}).toQObject());
    if (!item)
        return QtFuture::makeReadyFuture(QVariant());
    auto entry = std::make_unique<Entry>();
    entry->page = item;
    entry->promise.start();
    QFuture<QVariant> future = entry->promise.future();
    m_entries.push_back(std::move(entry));
    connect(item, &QObject::destroyed, this, [this, item] { finish(item, QVariant()); });
    return future;
}

void Navigator::open(const QVariant &page, const QVariantMap &properties, const QJSValue &onResult)
{
    endUnwatched(push(page, properties).then(this, [this, onResult](const QVariant &result) {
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
    return page && m_stack && m_stack->property("currentItem").value<QQuickItem *>() == page;
}

int Navigator::depth() const
{
    return m_stack ? m_stack->property("depth").toInt() : 0;
}

void Navigator::finish(QQuickItem *page, const QVariant &result)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [page](const auto &entry) { return entry->page == page; });
    if (found == m_entries.end())
        return;
    std::unique_ptr<Entry> entry = std::move(*found);
    m_entries.erase(found);
    entry->promise.addResult(result);
    entry->promise.finish();
}

}  // namespace tovik
