#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

namespace tovik {

// What a player screen needs of the window: its modes and their switches.
// The application gives the real one; the switches change the mode values
// first and revert them themselves when the window refuses.
class PlayerWindowControl : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isFullScreen() const = 0;
    virtual bool isMiniPlayer() const = 0;
    virtual bool isAlwaysOnTop() const = 0;
    virtual QFuture<void> applyFullScreen(bool on) = 0;
    virtual QFuture<void> applyMiniPlayer(bool on) = 0;
    virtual void applyAlwaysOnTop(bool on) = 0;
    // Moves the window with the pointer (the mini player's drag).
    virtual void startWindowDrag() = 0;

signals:
    // Full screen, the mini player or always-on-top changed.
    void modesChanged();
};

// A screen's own full screen: asked of the window, and given back when the
// screen goes, so that a window already in full screen before keeps it.
class ScreenFullScreen {
public:
    // No window: the flag changes and nothing else.
    explicit ScreenFullScreen(PlayerWindowControl *window) : m_window(window) {}

    bool isOn() const { return m_on; }
    // False when it was so already.
    bool set(bool on);
    // Leaves the full screen this screen asked for, if any.
    void giveBack();

private:
    QPointer<PlayerWindowControl> m_window;
    bool m_on = false;
};

// What a player screen needs of the page stack.
class PlayerNavigation {
public:
    virtual ~PlayerNavigation() = default;
    // Closes the player's page.
    virtual void closeScreen() = 0;
    // Opens a page over the player's; `closed` runs once that page is gone.
    virtual void openPage(const QString &route, const QVariantMap &arguments, std::function<void()> closed) = 0;
};

}  // namespace tovik
