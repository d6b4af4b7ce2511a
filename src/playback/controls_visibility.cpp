/*
 * Drives the visible state from pointer, bar and menu reports, with a single one-shot timer for
 * hiding. A real pointer move, or the end of a hold by the bar or a menu, goes through
 * showAndArmHide(), which arms the timer only while neither holds the controls open. setVisible()
 * emits only on a change.
 */
#include "playback/controls_visibility.h"

namespace tovik {

namespace {

constexpr std::chrono::milliseconds kHideControlsAfter{3000};

}  // namespace

ControlsVisibility::ControlsVisibility(TimerSource &timers, QObject *parent) : QObject(parent), m_timers(timers) {}

void ControlsVisibility::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

void ControlsVisibility::showAndArmHide()
{
    // Dropped before the early return, so a timer armed earlier cannot hide controls that the bar
    // or a menu now holds open.
    m_hideTimer.reset();
    setVisible(true);
    if (m_pointerOnBar || m_menuOpen)
        return;
    m_hideTimer = m_timers.start(kHideControlsAfter, TimerSource::Kind::OneShot, [this] {
        m_hideTimer.reset();
        setVisible(false);
    });
}

void ControlsVisibility::pointerMovedTo(QPointF at)
{
    if (m_lastPointer == at)
        return;
    m_lastPointer = at;
    showAndArmHide();
}

void ControlsVisibility::pointerLeft()
{
    // Coming back at the same point then counts as a movement.
    m_lastPointer.reset();
    if (!m_menuOpen)
        setVisible(false);
}

void ControlsVisibility::setPointerOnBar(bool onBar)
{
    m_pointerOnBar = onBar;
    if (onBar)
        m_hideTimer.reset();
    else
        showAndArmHide();
}

void ControlsVisibility::setMenuOpen(bool open)
{
    m_menuOpen = open;
    if (!open) {
        showAndArmHide();
        return;
    }
    m_hideTimer.reset();
    setVisible(true);
}

void ControlsVisibility::stop()
{
    m_hideTimer.reset();
}

}  // namespace tovik
