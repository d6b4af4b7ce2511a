#pragma once

#include "core/screen_timers.h"
#include "playback/controls_visibility.h"
#include "playback/double_click.h"
#include "playback/player_window_control.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovik {

class Clock;

// What a player screen lends its chrome: the play state, the toggle, the
// closing and the keys of its own.
class PlayerChromeScreen {
public:
    virtual bool isPlaying() const = 0;
    virtual void playOrPause() = 0;
    virtual void closeScreen() = 0;
    // A key the chrome does not use; `typing` while a text field has the focus.
    virtual bool handleScreenKey(int key, bool typing) = 0;

protected:
    ~PlayerChromeScreen() = default;
};

// What the film and the live player share around the picture: the window
// modes and their toggles, clicks on the picture, the play/pause flash, the
// controls' visibility and the common keys. Each screen owns one.
class PlayerChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each player screen owns its chrome")

    Q_PROPERTY(int flashCount READ flashCount NOTIFY flashChanged)
    Q_PROPERTY(bool flashPlaying READ flashPlaying NOTIFY flashChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY windowModesChanged)
    Q_PROPERTY(bool miniPlayer READ miniPlayer NOTIFY windowModesChanged)
    Q_PROPERTY(bool alwaysOnTop READ alwaysOnTop NOTIFY windowModesChanged)

public:
    // No window: the modes stay as they are.
    PlayerChrome(PlayerChromeScreen &screen, TimerSource &timers, const Clock &clock, PlayerWindowControl *window,
                 QObject *parent = nullptr);

    int flashCount() const { return m_flashCount; }
    bool flashPlaying() const { return m_flashPlaying; }
    bool controlsVisible() const { return m_controls.isVisible(); }
    // The screen's own full-screen flag: a window already in full screen keeps it when the screen goes.
    bool fullScreen() const { return m_fullScreen.isOn(); }
    bool miniPlayer() const;
    bool alwaysOnTop() const;

    // Toggles play and flashes where the toggle leads.
    Q_INVOKABLE void togglePlayPause();
    // A double click also switches full screen.
    Q_INVOKABLE void onVideoClick();
    Q_INVOKABLE void setFullScreen(bool on);
    Q_INVOKABLE void toggleMiniPlayer();
    Q_INVOKABLE void toggleAlwaysOnTop();
    // Moves the window with the pointer, in the mini player only.
    Q_INVOKABLE void startWindowDrag();

    Q_INVOKABLE void showControlsAndArmHide();
    // A pointer report over the screen; only a new position re-arms the hide.
    Q_INVOKABLE void pointerMovedTo(QPointF at);
    Q_INVOKABLE void pointerLeftScreen();
    Q_INVOKABLE void setPointerOnBar(bool onBar);
    Q_INVOKABLE void onMenuOpenChanged(bool open);

    // A key pressed while focus is in `page` or elsewhere; true when used.
    // Nothing is used while focus is outside the page (a dialog or another
    // page lies over it).
    Q_INVOKABLE bool handleKey(int key, QQuickItem *focusItem, QQuickItem *page);

    // Stops the hide timer and gives the window back: no mini player, and no
    // full screen the screen set. Always-on-top stays.
    void leave();

signals:
    void flashChanged();
    void controlsVisibleChanged();
    void windowModesChanged();

private:
    PlayerChromeScreen &m_screen;
    const Clock &m_clock;
    QPointer<PlayerWindowControl> m_window;
    ControlsVisibility m_controls;
    DoubleClick m_clicks;
    ScreenFullScreen m_fullScreen;
    int m_flashCount = 0;
    bool m_flashPlaying = false;
};

}  // namespace tovik
