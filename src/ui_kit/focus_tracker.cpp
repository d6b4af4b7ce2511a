/*
 * Remembers the last text field that had the focus, with the times at which it lost it and at
 * which the window was blurred, and focuses it again when the window returns. TrackedFocusNode
 * turns an item's focus signal into reports; windowBlurred() has to come before windowFocused(),
 * which compares the two times and puts the request off.
 */
#include "ui_kit/focus_tracker.h"

#include "core/clock.h"

#include <QTimer>
#include <cstdlib>

namespace tovik {

namespace {

constexpr qint64 kRefocusWindowMs = 1000;

}  // namespace

WindowFocusTracker::WindowFocusTracker(const Clock &clock) : m_clock(clock) {}

WindowFocusTracker &WindowFocusTracker::instance()
{
    static WindowFocusTracker tracker(Clock::system());
    return tracker;
}

void WindowFocusTracker::nodeFocusChanged(FocusNode *node, bool focused)
{
    if (focused) {
        m_trackedNode = node;
        m_lostFocusAt.reset();
    } else if (node == m_trackedNode) {
        // Only the tracked node's loss counts: a late report from an earlier field must not stamp
        // the current one.
        m_lostFocusAt = m_clock.monotonicMs();
    }
}

void WindowFocusTracker::nodeDisposed(FocusNode *node)
{
    if (node != m_trackedNode)
        return;
    m_trackedNode = nullptr;
    m_lostFocusAt.reset();
}

void WindowFocusTracker::windowBlurred()
{
    m_blurredAt = m_clock.monotonicMs();
}

void WindowFocusTracker::windowFocused()
{
    FocusNode *node = m_trackedNode;
    if (!node || !node->canRequestFocus() || node->hasFocus() || !m_lostFocusAt || !m_blurredAt)
        return;
    // Either event may come first, hence the absolute value: 5000 and 5200 are 200 ms apart and
    // pass, 3000 and 5000 are not near enough.
    if (std::abs(*m_lostFocusAt - *m_blurredAt) > kRefocusWindowMs)
        return;
    QPointer<WindowFocusTracker> self(this);
    auto later = [self, node] {
        if (self)
            self->refocus(node);
    };
    if (m_afterNextFrame)
        m_afterNextFrame(later);
    else
        QTimer::singleShot(0, this, later);
}

void WindowFocusTracker::refocus(FocusNode *node)
{
    // The node may have been disposed while the frame was drawn.
    if (node == m_trackedNode && node->canRequestFocus() && !node->hasFocus())
        node->requestFocus();
}

TrackedFocusNode::TrackedFocusNode(QObject *parent) : TrackedFocusNode(WindowFocusTracker::instance(), parent) {}

TrackedFocusNode::TrackedFocusNode(WindowFocusTracker &tracker, QObject *parent) : QObject(parent), m_tracker(tracker)
{}

TrackedFocusNode::~TrackedFocusNode()
{
    // The tracker holds a plain pointer, so it has to forget this node before the memory goes;
    // refocus() relies on that when it compares pointers before any call.
    m_tracker.nodeDisposed(this);
}

void TrackedFocusNode::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    disconnect(m_focusConnection);
    m_item = item;
    if (item)
        m_focusConnection = connect(item, &QQuickItem::activeFocusChanged, this,
                                    [this](bool focused) { m_tracker.nodeFocusChanged(this, focused); });
    emit itemChanged();
}

bool TrackedFocusNode::canRequestFocus() const
{
    return m_item && m_item->window() && m_item->isVisible() && m_item->isEnabled();
}

bool TrackedFocusNode::hasFocus() const
{
    return m_item && m_item->hasActiveFocus();
}

void TrackedFocusNode::requestFocus()
{
    if (m_item)
        m_item->forceActiveFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace tovik
