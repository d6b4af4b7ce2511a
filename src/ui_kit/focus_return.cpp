#include "ui_kit/focus_return.h"

#include <QQuickWindow>

namespace tovik {

bool FocusReturn::focusIsHeld(const QQuickItem *item, const QQuickItem *focusItem)
{
    // A control the viewer reached with Tab (the title bar's, say) keeps it.
    if (focusItem && focusItem->activeFocusOnTab())
        return true;
    for (const QQuickItem *at = focusItem; at; at = at->parentItem()) {
        if (at == item || at->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

void FocusReturn::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    disconnect(m_windowConnection);
    m_item = item;
    if (item)
        m_windowConnection = connect(item, &QQuickItem::windowChanged, this, &FocusReturn::watchWindow);
    watchWindow();
    emit itemChanged();
}

void FocusReturn::watchWindow()
{
    disconnect(m_focusConnection);
    QQuickWindow *window = m_item ? m_item->window() : nullptr;
    if (!window)
        return;
    // Queued: the popup that closes is still settling its own focus.
    m_focusConnection =
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusReturn::reclaim, Qt::QueuedConnection);
}

void FocusReturn::reclaim()
{
    if (!m_item || !m_item->isVisible() || !m_item->window() || !m_item->window()->isActive())
        return;
    if (!focusIsHeld(m_item, m_item->window()->activeFocusItem()))
        m_item->forceActiveFocus(Qt::PopupFocusReason);
}

}  // namespace tovik
