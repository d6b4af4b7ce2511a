#include "ui_kit/item_view_keys.h"

#include <QKeyEvent>
#include <QRectF>
#include <algorithm>
#include <array>

namespace tovik {

namespace {

// ItemView.Contain: the least scrolling that shows the whole item.
constexpr int kPositionContain = 4;

qreal realOf(const QObject *object, const char *name)
{
    return object->property(name).toReal();
}

}  // namespace

void ItemViewKeys::setView(QQuickItem *view)
{
    if (view == m_view)
        return;
    if (m_view)
        m_view->removeEventFilter(this);
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_view = view;
    if (view) {
        view->installEventFilter(this);
        m_connections << connect(view, SIGNAL(contentXChanged()), this, SLOT(followScroll()))
                      << connect(view, SIGNAL(contentYChanged()), this, SLOT(followScroll()))
                      << connect(view, SIGNAL(movementEnded()), this, SLOT(followScroll()))
                      // A flick or the wheel is the viewer's own scroll, whatever the view was doing.
                      << connect(view, SIGNAL(movementStarted()), this, SLOT(stopCatchingUp()))
                      // A key's move within sight leaves nothing to catch up: the next scroll is the viewer's.
                      << connect(view, SIGNAL(currentItemChanged()), this, SLOT(stopCatchingUpOnceShown()))
                      << connect(view, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
                             if (focused)
                                 focusIn();
                         });
    }
    emit viewChanged();
}

int ItemViewKeys::currentIndex() const
{
    return m_view ? m_view->property("currentIndex").toInt() : -1;
}

int ItemViewKeys::count() const
{
    return m_view ? m_view->property("count").toInt() : 0;
}

int ItemViewKeys::pageStep() const
{
    if (!m_view)
        return 1;
    const qreal width = m_view->width();
    const qreal height = m_view->height();
    const qreal cellWidth = realOf(m_view, "cellWidth");
    const qreal cellHeight = realOf(m_view, "cellHeight");
    if (cellWidth > 0 && cellHeight > 0) {
        const int columns = std::max(1, int(width / cellWidth));
        const int rows = std::max(1, int(height / cellHeight));
        return columns * rows;
    }
    const auto *current = m_view->property("currentItem").value<QQuickItem *>();
    if (!current)
        return 1;
    const bool horizontal = m_view->property("orientation").toInt() == Qt::Horizontal;
    const qreal spacing = realOf(m_view, "spacing");
    const qreal extent = (horizontal ? current->width() : current->height()) + spacing;
    return extent > 0 ? std::max(1, int(((horizontal ? width : height) + spacing) / extent)) : 1;
}

bool ItemViewKeys::currentInSight() const
{
    const auto *current = m_view->property("currentItem").value<QQuickItem *>();
    if (!current || currentIndex() < 0)
        return false;
    const QRectF sight(realOf(m_view, "contentX"), realOf(m_view, "contentY"), m_view->width(), m_view->height());
    return sight.contains(QRectF(current->x(), current->y(), current->width(), current->height()).center());
}

int ItemViewKeys::indexInSight(Sight where) const
{
    if (!m_view)
        return -1;
    const qreal left = realOf(m_view, "contentX");
    const qreal top = realOf(m_view, "contentY");
    // The middle, else a point further up or to the start (the last row may be short); or the other way round.
    const std::array<qreal, 3> shares =
        where == Sight::middle ? std::array<qreal, 3>{0.5, 0.3, 0.1} : std::array<qreal, 3>{0.1, 0.3, 0.5};
    for (const qreal share : shares) {
        int index = -1;
        QMetaObject::invokeMethod(m_view, "indexAt", Q_RETURN_ARG(int, index),
                                  Q_ARG(qreal, left + m_view->width() * share),
                                  Q_ARG(qreal, top + m_view->height() * share));
        if (index >= 0)
            return index;
    }
    return -1;
}

void ItemViewKeys::moveTo(int index)
{
    if (!m_view || count() == 0)
        return;
    index = std::clamp(index, 0, count() - 1);
    m_catchingUp = true;
    m_view->setProperty("currentIndex", index);
    // A view with a highlight range places its current item itself.
    if (m_view->property("highlightRangeMode").toInt() == 0)
        QMetaObject::invokeMethod(m_view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, kPositionContain));
    stopCatchingUpOnceShown();
}

void ItemViewKeys::stopCatchingUp()
{
    m_catchingUp = false;
}

void ItemViewKeys::stopCatchingUpOnceShown()
{
    if (m_view && currentInSight())
        m_catchingUp = false;
}

void ItemViewKeys::followScroll()
{
    // Not during a flick or a wheel's glide: a new current item would stop it. Nor before the view has
    // made its current item: its first layout is no scroll.
    if (!m_view || count() == 0 || m_view->property("moving").toBool()
        || !m_view->property("currentItem").value<QQuickItem *>())
        return;
    if (currentInSight()) {
        m_catchingUp = false;
        return;
    }
    // A scroll while the view goes to the item the keys chose is the view's own (it may come after the
    // key, and the end of the scroll before it later still), not the viewer's.
    if (m_catchingUp)
        return;
    const int index = indexInSight();
    if (index < 0)
        return;
    // The view stays where the pointer left it: one with a highlight range would go back towards the old
    // current item.
    const QVariant x = m_view->property("contentX"), y = m_view->property("contentY");
    m_view->setProperty("currentIndex", index);
    m_view->setProperty("contentX", x);
    m_view->setProperty("contentY", y);
}

void ItemViewKeys::focusIn()
{
    if (count() == 0)
        return;
    // Shown whole, ring and all, when it lies in sight only in part (a rail's card at its edge).
    if (currentInSight()) {
        moveTo(currentIndex());
        return;
    }
    // With nothing current yet the reading starts at the first item in sight.
    const int index = indexInSight(currentIndex() < 0 ? Sight::first : Sight::middle);
    moveTo(index >= 0 ? index : 0);
}

bool ItemViewKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return false;
    const int current = currentIndex();
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The view's own key navigation moves the current item.
        m_catchingUp = true;
        return false;
    case Qt::Key_PageDown:
        moveTo(current + pageStep());
        return true;
    case Qt::Key_PageUp:
        moveTo(current - pageStep());
        return true;
    case Qt::Key_Home:
        moveTo(0);
        return true;
    case Qt::Key_End:
        emit endWanted();
        moveTo(count() - 1);
        return true;
    case Qt::Key_Space:
        if (!m_spaceOpens)
            return false;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current < 0)
            return false;
        emit activated(current);
        return true;
    case Qt::Key_Delete:
        if (current < 0)
            return false;
        emit removeRequested(current);
        return true;
    default:
        if (key->key() != m_favoriteKey || current < 0)
            return false;
        emit favoriteToggled(current);
        return true;
    }
}

}  // namespace tovik
