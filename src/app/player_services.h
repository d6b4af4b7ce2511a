#pragma once

#include "playback/player_screen_state.h"
#include "playback/player_window_control.h"

namespace tovik {

class Navigator;
class WindowModes;

// The player screen's window switches are the application's window modes.
class WindowModesPlayerControl : public PlayerWindowControl {
    Q_OBJECT

public:
    explicit WindowModesPlayerControl(WindowModes &modes, QObject *parent = nullptr);

    bool isFullScreen() const override;
    bool isMiniPlayer() const override;
    bool isAlwaysOnTop() const override;
    QFuture<void> applyFullScreen(bool on) override;
    QFuture<void> applyMiniPlayer(bool on) override;
    void applyAlwaysOnTop(bool on) override;
    void startWindowDrag() override;

private:
    WindowModes &m_modes;
};

// The player screen closes its page on the application's page stack.
class NavigatorPlayerNavigation : public PlayerNavigation {
public:
    explicit NavigatorPlayerNavigation(Navigator &navigator) : m_navigator(navigator) {}
    void closeScreen() override;
    void openPage(const QString &route, const QVariantMap &arguments, std::function<void()> closed) override;

private:
    Navigator &m_navigator;
};

// The set the application's player pages are given: the real engine, stores
// and clock, with the window and page stack of the application.
PlayerScreenServices applicationPlayerServices(PlayerWindowControl &window, PlayerNavigation &navigation);

}  // namespace tovik
