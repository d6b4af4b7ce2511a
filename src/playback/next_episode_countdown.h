#pragma once

#include "core/screen_timers.h"

#include <QObject>
#include <memory>

namespace tovik {

// The card that offers the next episode when one ends, and its countdown
// from 6 that starts it by itself when the viewer lets it.
class NextEpisodeCountdown : public QObject {
    Q_OBJECT

public:
    explicit NextEpisodeCountdown(TimerSource &timers, QObject *parent = nullptr);

    bool cardShown() const { return m_cardShown; }
    bool isRunning() const { return m_timer != nullptr; }
    int secondsLeft() const { return m_secondsLeft; }

    // Shows the card; with `countDown` the countdown runs too.
    void offer(bool countDown);
    void dismiss();
    // Stops the countdown for good.
    void stop() { m_timer.reset(); }

signals:
    void changed();
    // The countdown reached its end: the next episode is due.
    void elapsed();

private:
    void tick();

    TimerSource &m_timers;
    bool m_cardShown = false;
    int m_secondsLeft = 0;
    std::unique_ptr<ScreenTimer> m_timer;
};

}  // namespace tovik
