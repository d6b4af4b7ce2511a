/*
 * Plays the player's window and its page navigation in memory, so a test can set a mode, let the
 * player act and read back what was asked for. A switch stores the new flag first and then emits
 * modesChanged(), so a slot that queries the window sees the new state. Full screen and mini
 * player are independent here: turning one on leaves the other as it was.
 */
#pragma once

#include "playback/player_window_control.h"

#include <QFuture>

namespace tovik::test {

// The window modes as flags, every switch recorded.
class FakePlayerWindow : public PlayerWindowControl, public PlayerNavigation {
public:
    bool isFullScreen() const override { return fullScreen; }
    bool isMiniPlayer() const override { return miniPlayer; }
    bool isAlwaysOnTop() const override { return alwaysOnTop; }
    QFuture<void> applyFullScreen(bool on) override
    {
        fullScreenCalls.append(on);
        fullScreen = on;
        emit modesChanged();
        // Already finished, so the switch is complete when the call returns.
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> applyMiniPlayer(bool on) override
    {
        miniPlayerCalls.append(on);
        miniPlayer = on;
        emit modesChanged();
        return QtFuture::makeReadyFuture();
    }
    void applyAlwaysOnTop(bool on) override
    {
        alwaysOnTop = on;
        emit modesChanged();
    }
    void startWindowDrag() override { ++drags; }
    void closeScreen() override { ++closes; }
    void openPage(const QString &route, const QVariantMap &arguments, std::function<void()> closed) override
    {
        openedRoutes.append(route);
        openedArguments.append(arguments);
        // Opening another page replaces the callback of the one before.
        pageClosed = std::move(closed);
    }

    bool fullScreen = false;
    bool miniPlayer = false;
    bool alwaysOnTop = false;
    QList<bool> fullScreenCalls;
    QList<bool> miniPlayerCalls;
    int drags = 0;
    int closes = 0;
    QStringList openedRoutes;
    QList<QVariantMap> openedArguments;
    std::function<void()> pageClosed;  // closes the page opened last
};

}  // namespace tovik::test
