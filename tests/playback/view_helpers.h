#pragma once

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace tovik::test {

// The visible items under `root` whose QML type is `type`, in tree order.
inline QList<QQuickItem *> itemsOfType(QQuickItem *root, const char *type)
{
    QList<QQuickItem *> found;
    if (root->isVisible() && QByteArray(root->metaObject()->className()).startsWith(type))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += itemsOfType(child, type);
    return found;
}

inline QQuickItem *findText(QQuickItem *root, const QString &text)
{
    if (root->property("text").toString() == text && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findText(child, text))
            return found;
    }
    return nullptr;
}

inline QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

inline QPoint centreOf(const QQuickItem *item)
{
    return sceneRect(item).center().toPoint();
}

inline void clickItem(QQuickWindow &window, const QQuickItem *item)
{
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
}

}  // namespace tovik::test
