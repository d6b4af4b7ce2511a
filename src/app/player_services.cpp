/*
 * Connects the player screen to the application's window modes and page stack. The two adapters
 * keep no state beyond a reference to the object they forward to, and applicationPlayerServices
 * puts them into the standard service set.
 */
#include "app/player_services.h"

#include "app/navigator.h"
#include "app/window_modes.h"

namespace tovik {

WindowModesPlayerControl::WindowModesPlayerControl(WindowModes &modes, QObject *parent)
    : PlayerWindowControl(parent), m_modes(modes)
{
    // Both changes arrive as the one modesChanged signal, which does not say which mode changed.
    connect(&m_modes, &WindowModes::windowModeChanged, this, &PlayerWindowControl::modesChanged);
    connect(&m_modes, &WindowModes::alwaysOnTopChanged, this, &PlayerWindowControl::modesChanged);
}

bool WindowModesPlayerControl::isFullScreen() const
{
    return m_modes.isFullScreen();
}
bool WindowModesPlayerControl::isMiniPlayer() const
{
    return m_modes.isMiniPlayer();
}
bool WindowModesPlayerControl::isAlwaysOnTop() const
{
    return m_modes.isAlwaysOnTop();
}
QFuture<void> WindowModesPlayerControl::applyFullScreen(bool on)
{
    return m_modes.applyFullScreen(on);
}
QFuture<void> WindowModesPlayerControl::applyMiniPlayer(bool on)
{
    return m_modes.applyMiniPlayer(on);
}
void WindowModesPlayerControl::applyAlwaysOnTop(bool on)
{
    m_modes.applyAlwaysOnTop(on);
}
void WindowModesPlayerControl::startWindowDrag()
{
    m_modes.startWindowDrag();
}

void NavigatorPlayerNavigation::closeScreen()
{
    m_navigator.close();
}

void NavigatorPlayerNavigation::openPage(const QString &route, const QVariantMap &arguments,
                                         std::function<void()> closed)
{
    // The page's result is dropped. closed also runs when push opened nothing, because its future
    // is then already finished.
    m_navigator.push(route, arguments).then(&m_navigator, [closed = std::move(closed)](const QVariant &) { closed(); });
}

PlayerScreenServices applicationPlayerServices(PlayerWindowControl &window, PlayerNavigation &navigation)
{
    // Only the addresses are stored, so window and navigation must outlive the use of the returned
    // set.
    PlayerScreenServices services = PlayerScreenServices::standard();
    services.window = &window;
    services.navigation = &navigation;
    return services;
}

}  // namespace tovik
