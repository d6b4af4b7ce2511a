/*
 * Turns the clicks, keys and pointer reports common to the player screens into calls on three
 * helpers: the screen for playback and closing, the window control for its modes, and the
 * visibility object for the controls. The window is optional and can be destroyed first, so its
 * guarded pointer is checked before use. The screen's own full screen is tracked apart from the
 * window, and leave hands both modes back.
 */
#include "playback/player_chrome.h"

#include "core/clock.h"
#include "playback/player_window_control.h"
#include "ui_kit/text_field_focus.h"

namespace tovik {

PlayerChrome::PlayerChrome(PlayerChromeScreen &screen, TimerSource &timers, const Clock &clock,
                           PlayerWindowControl *window, QObject *parent)
    : QObject(parent), m_screen(screen), m_clock(clock), m_window(window), m_controls(timers), m_fullScreen(window)
{
    connect(&m_controls, &ControlsVisibility::visibleChanged, this, &PlayerChrome::controlsVisibleChanged);
    if (m_window)
        connect(m_window, &PlayerWindowControl::modesChanged, this, &PlayerChrome::windowModesChanged);
}

bool PlayerChrome::miniPlayer() const
{
    return m_window && m_window->isMiniPlayer();
}

bool PlayerChrome::alwaysOnTop() const
{
    return m_window && m_window->isAlwaysOnTop();
}

// ---- Playing and the picture

void PlayerChrome::togglePlayPause()
{
    // Read first: an engine may report the new state before the toggle returns.
    m_flashPlaying = !m_screen.isPlaying();
    m_screen.playOrPause();
    ++m_flashCount;
    emit flashChanged();
}

void PlayerChrome::onVideoClick()
{
    // The first click toggles playback at once instead of waiting for a second. A double click
    // therefore toggles twice, and its second click also switches full screen.
    const bool doubleClick = m_clicks.isSecondClick(m_clock.monotonicMs());
    togglePlayPause();
    if (doubleClick)
        setFullScreen(!fullScreen());
}

// ---- Window modes

void PlayerChrome::setFullScreen(bool on)
{
    if (m_fullScreen.set(on))
        emit windowModesChanged();
}

// Emits nothing itself: QML hears of the new mode through the window's modesChanged, connected in
// the constructor. The same holds for toggleAlwaysOnTop.
void PlayerChrome::toggleMiniPlayer()
{
    if (m_window)
        m_window->applyMiniPlayer(!m_window->isMiniPlayer());
}

void PlayerChrome::toggleAlwaysOnTop()
{
    if (m_window)
        m_window->applyAlwaysOnTop(!m_window->isAlwaysOnTop());
}

void PlayerChrome::startWindowDrag()
{
    if (m_window && m_window->isMiniPlayer())
        m_window->startWindowDrag();
}

// ---- Visibility of the controls

void PlayerChrome::showControlsAndArmHide()
{
    m_controls.showAndArmHide();
}

void PlayerChrome::pointerMovedTo(QPointF at)
{
    m_controls.pointerMovedTo(at);
}

void PlayerChrome::pointerLeftScreen()
{
    m_controls.pointerLeft();
}

void PlayerChrome::setPointerOnBar(bool onBar)
{
    m_controls.setPointerOnBar(onBar);
}

void PlayerChrome::onMenuOpenChanged(bool open)
{
    m_controls.setMenuOpen(open);
}

// ---- Keys

bool PlayerChrome::handleKey(int key, QQuickItem *focusItem, QQuickItem *page)
{
    if (!isFocusWithin(focusItem, page))
        return false;
    const bool typing = isTextFieldFocused(focusItem);
    switch (key) {
    // Escape undoes one layer for each press: first the text field's focus, then full screen, then
    // the screen itself.
    case Qt::Key_Escape:
        if (typing) {
            // The page is a focus scope: it would give the field its focus back.
            focusItem->setFocus(false);
            page->forceActiveFocus();
        } else if (fullScreen()) {
            setFullScreen(false);
        } else {
            m_screen.closeScreen();
        }
        return true;
    case Qt::Key_F:
        if (typing)
            return false;
        setFullScreen(!fullScreen());
        return true;
    case Qt::Key_Space:
        // Reported as unused, so that the space can still reach the text field; F does the same.
        if (typing)
            return false;
        togglePlayPause();
        return true;
    default:
        return m_screen.handleScreenKey(key, typing);
    }
}

// ---- Leaving

void PlayerChrome::leave()
{
    // Comes before the window check, since the hide timer has to stop even when there is no
    // window.
    m_controls.stop();
    if (!m_window)
        return;
    // Cut off first, so that the mode changes made below no longer come back here as
    // windowModesChanged.
    m_window->disconnect(this);
    if (m_window->isMiniPlayer())
        m_window->applyMiniPlayer(false);
    m_fullScreen.giveBack();
}

}  // namespace tovik
