/*
 * Keeps an item's box, mapped into a reference item's coordinates, up to date. setItem follows the
 * item from window to window, watchWindow ties refresh to that window's frames, and refresh
 * signals when the box has changed.
 */
#include "ui_kit/item_place.h"

#include <QQuickWindow>

namespace tovik {

void ItemPlace::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    // Otherwise the former item's window changes would still choose which frames are watched.
    disconnect(m_windowChange);
    m_item = item;
    if (item) {
        m_windowChange = connect(item, &QQuickItem::windowChanged, this, &ItemPlace::watchWindow);
        watchWindow(item->window());
    } else {
        watchWindow(nullptr);
    }
    emit itemChanged();
}

void ItemPlace::setReference(QQuickItem *reference)
{
    if (m_reference == reference)
        return;
    m_reference = reference;
    refresh();
    emit referenceChanged();
}

void ItemPlace::watchWindow(QQuickWindow *window)
{
    disconnect(m_frames);
    // Layouts settle between frames, so a look before each frame finds every move.
    if (window)
        m_frames = connect(window, &QQuickWindow::afterAnimating, this, &ItemPlace::refresh);
    refresh();
}

void ItemPlace::refresh()
{
    // An item or reference that is unset or destroyed gives an empty box.
    const QRectF rect = m_item && m_reference
        ? m_item->mapRectToItem(m_reference, QRectF(0, 0, m_item->width(), m_item->height()))
        : QRectF();
    if (rect == m_rect)
        return;
    m_rect = rect;
    emit rectChanged();
}

}  // namespace tovik
