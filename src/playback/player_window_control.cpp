/*
 * Keeps one screen's full-screen flag and passes changes to the window for as long as that window
 * exists.
 */
#include "playback/player_window_control.h"

namespace tovik {

bool ScreenFullScreen::set(bool on)
{
    if (on == m_on)
        return false;
    m_on = on;
    if (m_window)
        m_window->applyFullScreen(on);
    return true;
}

void ScreenFullScreen::giveBack()
{
    if (m_on && m_window)
        m_window->applyFullScreen(false);
}

}  // namespace tovik
