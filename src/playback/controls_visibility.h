#pragma once

#include "core/screen_timers.h"

#include <QObject>
#include <QPointF>
#include <memory>
#include <optional>

namespace tovik {

// Whether a player's on-screen controls are shown: they come with a real
// pointer movement and go 3 s after the last one, never while the pointer is
// on the bar or a menu is open.
class ControlsVisibility : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    explicit ControlsVisibility(TimerSource &timers, QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }

    void showAndArmHide();
    // A pointer report over the screen; only a new position re-arms the hide
    // (Qt Quick re-delivers hover at the same place on every new frame).
    void pointerMovedTo(QPointF at);
    void pointerLeft();
    void setPointerOnBar(bool onBar);
    void setMenuOpen(bool open);
    // Stops the hide timer for good.
    void stop();

signals:
    void visibleChanged();

private:
    void setVisible(bool visible);

    TimerSource &m_timers;
    bool m_visible = true;
    bool m_pointerOnBar = false;
    bool m_menuOpen = false;
    std::optional<QPointF> m_lastPointer;
    std::unique_ptr<ScreenTimer> m_hideTimer;
};

}  // namespace tovik
