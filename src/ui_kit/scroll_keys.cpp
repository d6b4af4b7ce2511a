/*
 * Turns key presses into new `contentY` values for a flickable. An event filter sits on scope(),
 * and both setters move it through watch() when that item changes. For each key press the filter
 * asks scrolledTop() for the target, already held within the content's ends, and takes the key
 * only if the position changes.
 */
#include "ui_kit/scroll_keys.h"

#include <QKeyEvent>
#include <algorithm>

namespace tovik {

namespace {

// A line of text, and the part of a page that stays in sight after Page Down.
constexpr qreal kLine = 40;

}  // namespace

void ScrollKeys::setFlickable(QQuickItem *flickable)
{
    if (flickable == m_flickable)
        return;
    // Read before the assignment: scope() falls back to the flickable, so afterwards the item that
    // holds the filter could no longer be found.
    QQuickItem *before = scope();
    m_flickable = flickable;
    watch(before);
    emit flickableChanged();
}

void ScrollKeys::setScope(QQuickItem *scope)
{
    if (scope == m_scope)
        return;
    QQuickItem *before = this->scope();
    m_scope = scope;
    watch(before);
    emit scopeChanged();
}

void ScrollKeys::watch(QQuickItem *before)
{
    if (before)
        before->removeEventFilter(this);
    if (scope())
        scope()->installEventFilter(this);
}

qreal ScrollKeys::scrolledTop(int key) const
{
    const qreal top = m_flickable->property("contentY").toReal();
    const qreal height = m_flickable->height();
    const qreal highest = m_flickable->property("originY").toReal() - m_flickable->property("topMargin").toReal();
    // Content shorter than the view would put the lowest top above the highest; max() makes them
    // equal, so nothing scrolls.
    const qreal lowest =
        std::max(highest,
                 m_flickable->property("originY").toReal() + m_flickable->property("contentHeight").toReal()
                     + m_flickable->property("bottomMargin").toReal() - height);
    // A view 600 high pages by 560; one 60 high would give 20, so the step is raised to a line,
    // 40.
    const qreal page = std::max(kLine, height - kLine);
    switch (key) {
    case Qt::Key_Up:
        return std::max(highest, top - kLine);
    case Qt::Key_Down:
        return std::min(lowest, top + kLine);
    case Qt::Key_PageUp:
        return std::max(highest, top - page);
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        return std::min(lowest, top + page);
    case Qt::Key_Home:
        return highest;
    case Qt::Key_End:
        return lowest;
    default:
        return top;
    }
}

bool ScrollKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_flickable || watched != scope() || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Keypad keys carry their own modifier and still count; with Shift, Ctrl or Alt the key is
    // left to others.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const qreal top = m_flickable->property("contentY").toReal();
    const qreal next = scrolledTop(key->key());
    // At an end, or for a key not handled here, the event goes on to the item.
    if (qFuzzyCompare(next, top))
        return false;
    m_flickable->setProperty("contentY", next);
    return true;
}

}  // namespace tovik
