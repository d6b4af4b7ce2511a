/*
 * Finds the item an object belongs to by walking up its parents, tells whether that item is in a
 * window, and queues short messages in a snack bar created on the page when first needed.
 */
#include "ui_kit/lifetime.h"

#include "ui_kit/snack_queue.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace tovik {

namespace {

const QString kSnackHostName = QStringLiteral("tovikInfoSnackHost");

QQuickItem *owningItem(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item;
    }
    return nullptr;
}

QQuickItem *snackHost(QQuickItem &page)
{
    // A host made earlier is found again by its name, so later messages join the same queue.
    for (QQuickItem *child : page.childItems()) {
        if (child->objectName() == kSnackHostName)
            return child;
    }
    QQmlEngine *engine = qmlEngine(&page);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/UiKit/InfoSnackBar.qml")));
    QObject *object = component.beginCreate(qmlContext(&page));
    auto *host = qobject_cast<QQuickItem *>(object);
    if (!host) {
        qWarning() << "snack bar could not be created" << component.errors();
        delete object;
        return nullptr;
    }
    // Name and parents are set between beginCreate and completeCreate, so the bar already sits in
    // the page when its completion handlers run.
    host->setObjectName(kSnackHostName);
    host->setParent(&page);
    host->setParentItem(&page);
    component.completeCreate();
    return host;
}

}  // namespace

bool isMounted(const QObject *state)
{
    if (!state)
        return false;
    const QQuickItem *item = owningItem(const_cast<QObject *>(state));
    // An object with no item above it counts as mounted, so showInfoSnack has to check for an item
    // itself.
    return !item || item->window() != nullptr;
}

void showInfoSnack(QObject *page, const QString &text)
{
    if (!isMounted(page))
        return;
    QQuickItem *item = owningItem(page);
    if (!item)
        return;
    if (QQuickItem *host = snackHost(*item)) {
        if (auto *queue = host->findChild<SnackQueue *>())
            queue->push(text);
    }
}

}  // namespace tovik
