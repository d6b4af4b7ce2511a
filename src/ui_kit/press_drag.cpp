/*
 * Follows one press at a time: press() stores the start point, move() may turn it into a drag, and
 * release() or cancel() ends it.
 */
#include "ui_kit/press_drag.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <cmath>

namespace tovik {

void PressDrag::press(double x, double y)
{
    m_pressed = true;
    m_pressX = x;
    m_pressY = y;
    setDragging(false);
}

bool PressDrag::move(double x, double y)
{
    // Tested only until the drag starts, so moving back to the start point does not undo it.
    if (m_pressed && !m_dragging
        && std::hypot(x - m_pressX, y - m_pressY) >= QGuiApplication::styleHints()->startDragDistance())
        setDragging(true);
    return m_dragging;
}

bool PressDrag::release()
{
    const bool wasDrag = m_dragging;
    cancel();
    return wasDrag;
}

void PressDrag::cancel()
{
    m_pressed = false;
    setDragging(false);
}

void PressDrag::setDragging(bool on)
{
    if (m_dragging == on)
        return;
    m_dragging = on;
    emit draggingChanged();
}

}  // namespace tovik
