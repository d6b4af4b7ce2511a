#include "playback/controls_wake.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace tovik {

void ControlsWake::setPage(QQuickItem *page)
{
    if (page == m_page)
        return;
    disconnect(m_windowConnection);
    m_page = page;
    if (page)
        m_windowConnection = connect(page, &QQuickItem::windowChanged, this, &ControlsWake::watchWindow);
    watchWindow(page ? page->window() : nullptr);
    emit pageChanged();
}

void ControlsWake::watchWindow(QQuickWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool ControlsWake::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress || !m_page || !m_page->hasActiveFocus())
        return false;
    const bool wasHidden = !m_controlsShown;
    // A control of the page outside the hidden ones (a list beside the picture) keeps the focus; one
    // hidden with its panel (the player alone) holds it no more than the page.
    QQuickItem *focused = m_window->activeFocusItem();
    const bool pageHoldsFocus = focused == m_page || !focused->isEnabled() || !focused->isVisible();
    emit pressed();
    if (!wasHidden || !pageHoldsFocus || !m_landing || !m_landing->isVisible())
        return false;
    m_landing->forceActiveFocus(Qt::TabFocusReason);
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

}  // namespace tovik
