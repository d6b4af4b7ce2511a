#include "ui_kit/first_focus.h"

#include <QQuickWindow>

namespace tovik {

QQuickItem *FirstFocus::landing(QQuickItem *item)
{
    if (!item || !item->isVisible() || !item->isEnabled())
        return nullptr;
    if (item->activeFocusOnTab())
        return item;
    QQuickItem *first = item->nextItemInFocusChain(true);
    return first && item->isAncestorOf(first) ? first : nullptr;
}

void FirstFocus::setPage(QQuickItem *page)
{
    if (page == m_page)
        return;
    disconnect(m_windowConnection);
    disconnect(m_pageShownConnection);
    m_page = page;
    m_owed = true;
    if (page) {
        m_windowConnection = connect(page, &QQuickItem::windowChanged, this, &FirstFocus::watchWindow);
        // Shown again (the pages over it closed), it owes its first focus once more.
        m_pageShownConnection = connect(page, &QQuickItem::visibleChanged, this, [this] {
            if (m_page && m_page->isVisible())
                m_owed = true;
        });
    }
    watchWindow();
    emit pageChanged();
}

void FirstFocus::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    disconnect(m_shownConnection);
    m_item = item;
    // An item shown later (a row that waited for its data) still takes the focus the page holds.
    if (item)
        m_shownConnection = connect(item, &QQuickItem::visibleChanged, this, &FirstFocus::passOn, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &FirstFocus::passOn, Qt::QueuedConnection);
    emit itemChanged();
}

void FirstFocus::watchWindow()
{
    disconnect(m_focusConnection);
    QQuickWindow *window = m_page ? m_page->window() : nullptr;
    if (!window)
        return;
    // Queued: whoever handed the page the focus is still settling it.
    m_focusConnection =
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FirstFocus::passOn, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &FirstFocus::passOn, Qt::QueuedConnection);
}

void FirstFocus::passOn()
{
    if (!m_owed || !m_page || !m_page->window() || m_page->window()->activeFocusItem() != m_page)
        return;
    if (QQuickItem *first = landing(m_item)) {
        m_owed = false;
        first->forceActiveFocus(Qt::OtherFocusReason);
    }
}

}  // namespace tovik
