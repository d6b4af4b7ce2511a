#pragma once

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTest>

// Whether a keyboard viewer sees where Tab took the focus: the focused item
// lies in the window, not scrolled out of the view that holds it, and the
// window's picture changes around it.
namespace tovik::test {

inline QRectF sceneRectOf(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The part of the window left to `item` by its clipping ancestors.
inline QRectF unclippedRoom(const QQuickItem *item, const QRectF &window)
{
    QRectF room = window;
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip())
            room &= sceneRectOf(up);
    }
    return room;
}

// Pixels of the band around `area` (7 px each side, the ring's room) that
// differ between two pictures of the window.
inline int changedAround(const QImage &before, const QImage &after, const QRectF &area)
{
    const QRect band = area.adjusted(-7, -7, 7, 7).toAlignedRect() & before.rect() & after.rect();
    int changed = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    }
    return changed;
}

inline QString focusName(QQuickItem *item)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    const QString name = node ? node->text(QAccessible::Name) : QString();
    const QString type = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    return QStringLiteral("%1 \"%2\"").arg(item->objectName().isEmpty() ? type : item->objectName(), name);
}

// Where the viewer looks for the focus: a focused list, grid or rail marks its current item.
inline QQuickItem *markedItem(QQuickItem *focused)
{
    auto *current = focused->property("currentItem").value<QQuickItem *>();
    return current ? current : focused;
}

// The visible focus ring of the kit that marks `focused`: the one whose control
// is it or holds it (a view marks its current item); null when none is shown.
inline QQuickItem *ringMarking(QQuickItem *root, QQuickItem *focused)
{
    if (!root->isVisible())
        return nullptr;
    if (QByteArray(root->metaObject()->className()).startsWith("FocusRing_")) {
        auto *control = root->property("control").value<QQuickItem *>();
        return control && (control == focused || control->isAncestorOf(focused)) ? root : nullptr;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *ring = ringMarking(child, focused))
            return ring;
    }
    return nullptr;
}

// What is wrong with the focus on `focused` after a Tab changed `before` into
// `after`; empty when it is seen: the focused item lies in the window, and the
// picture changed where its ring stands (a field's ring goes round its frame).
inline QString unseenFocus(QQuickWindow &window, QQuickItem *focused, const QImage &before, const QImage &after)
{
    focused = markedItem(focused);
    const QRectF shown(QPointF(), window.size());
    const QRectF area = sceneRectOf(focused);
    const QRectF slack = shown.adjusted(-1, -1, 1, 1);
    if (!slack.contains(area))
        return QStringLiteral("%1 lies at %2,%3 %4x%5, outside the window")
            .arg(focusName(focused))
            .arg(area.x())
            .arg(area.y())
            .arg(area.width())
            .arg(area.height());
    if (!unclippedRoom(focused, shown).adjusted(-1, -1, 1, 1).contains(area.center()))
        return QStringLiteral("%1 is scrolled out of its view").arg(focusName(focused));
    QQuickItem *ring = ringMarking(window.contentItem(), focused);
    const QRectF marked = ring ? sceneRectOf(ring) : area;
    // A ring of a pixel's width around the item at least.
    const int wanted = int(marked.width() + marked.height());
    const int changed = changedAround(before, after, marked);
    if (changed < wanted)
        return QStringLiteral("%1 shows no focus (%2 pixels changed)").arg(focusName(focused)).arg(changed);
    return {};
}

// What a screen reader would miss on the focused item: its name, and that a
// hidden entry is a password.
inline QString unreadFocus(QQuickItem *focused)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(focused);
    if (!node || node->text(QAccessible::Name).isEmpty())
        return QStringLiteral("%1 has no accessible name").arg(focusName(focused));
    const bool hidden = focused->property("echoMode").toInt() == 2;  // TextInput.Password
    if (hidden && !node->state().passwordEdit)
        return QStringLiteral("%1 hides its entry but does not read as a password").arg(focusName(focused));
    return {};
}

// Tabs through the page from the current focus until the focus comes back
// round (at most `limit` presses) and says where focus went unseen or unnamed; `visited`
// gets the names in order, `stops` the items.
inline QStringList unseenFocusOnTab(QQuickWindow &window, QStringList *visited = nullptr, int limit = 40,
                                    QList<QQuickItem *> *stops = nullptr)
{
    QStringList faults;
    QQuickItem *first = nullptr;
    QImage before = window.grabWindow();
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(&window, Qt::Key_Tab);
        QQuickItem *focused = window.activeFocusItem();
        if (!focused) {
            faults << QStringLiteral("Tab left no item focused");
            break;
        }
        if (focused == first)
            break;
        if (!first)
            first = focused;
        if (visited)
            visited->append(focusName(focused));
        if (stops)
            stops->append(focused);
        const QImage after = window.grabWindow();
        if (const QString fault = unseenFocus(window, focused, before, after); !fault.isEmpty())
            faults << fault;
        if (const QString fault = unreadFocus(focused); !fault.isEmpty())
            faults << fault;
        before = after;
    }
    return faults;
}

}  // namespace tovik::test
