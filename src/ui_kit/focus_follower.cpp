#include "ui_kit/focus_follower.h"

#include <QQuickWindow>
#include <algorithm>

namespace tovik {

namespace {

// Room kept round the item for its focus ring.
constexpr qreal kRingRoom = 8;

// Where the view's top goes so that an item from `itemTop` to `itemBottom` of
// the content shows in a view of `height` whose top is at `top`: unmoved while
// it shows whole; else the item comes to the middle, with what follows it in
// sight, or to the top when it is taller than the view.
qreal scrolledTop(qreal top, qreal height, qreal topInset, qreal itemTop, qreal itemBottom)
{
    const qreal room = height - topInset;
    const bool shown = itemTop - kRingRoom >= top + topInset && itemBottom + kRingRoom <= top + height;
    if (shown)
        return top;
    const qreal extent = itemBottom - itemTop + 2 * kRingRoom;
    if (extent > room)
        return itemTop - kRingRoom - topInset;
    return itemTop - kRingRoom - topInset - (room - extent) / 2;
}

}  // namespace

void FocusFollower::setFlickable(QQuickItem *flickable)
{
    if (flickable == m_flickable)
        return;
    disconnect(m_windowConnection);
    m_flickable = flickable;
    if (flickable) {
        m_windowConnection = connect(flickable, &QQuickItem::windowChanged, this, &FocusFollower::watchWindow);
        watchWindow(flickable->window());
    } else {
        watchWindow(nullptr);
    }
    emit flickableChanged();
}

void FocusFollower::watchWindow(QQuickWindow *window)
{
    disconnect(m_focusConnection);
    if (window)
        m_focusConnection = connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusFollower::follow);
}

void FocusFollower::follow()
{
    if (!m_flickable || !m_flickable->window())
        return;
    QQuickItem *focused = m_flickable->window()->activeFocusItem();
    auto *content = m_flickable->property("contentItem").value<QQuickItem *>();
    if (!focused || !content || !content->isAncestorOf(focused))
        return;
    // A focused view shows its keys on its current item: that is what has to be seen.
    if (auto *current = focused->property("currentItem").value<QQuickItem *>())
        focused = current;
    const QRectF extent = focused->mapRectToItem(content, QRectF(0, 0, focused->width(), focused->height()));
    const qreal height = m_flickable->height();
    const qreal top = m_flickable->property("contentY").toReal();
    const qreal originY = m_flickable->property("originY").toReal();
    const qreal contentHeight = m_flickable->property("contentHeight").toReal();
    const qreal lowest = std::max(originY, originY + contentHeight - height);
    const qreal next = std::clamp(scrolledTop(top, height, m_topInset, extent.top(), extent.bottom()), originY, lowest);
    if (!qFuzzyCompare(next, top))
        m_flickable->setProperty("contentY", next);
}

}  // namespace tovik
