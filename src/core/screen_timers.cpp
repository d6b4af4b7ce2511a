/*
 * Puts QTimer behind the ScreenTimer interface: start returns a handle to a timer already running,
 * and the caller must keep it for as long as the callback is wanted.
 */
#include "core/screen_timers.h"

#include <QTimer>

namespace tovik {

namespace {

class QtScreenTimer : public ScreenTimer {
public:
    QtScreenTimer(std::chrono::milliseconds interval, TimerSource::Kind kind, std::function<void()> callback)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(kind == TimerSource::Kind::OneShot);
        m_timer->setInterval(interval);
        // The timer is also the context of the connection, so deleting it releases the callback.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(callback));
        m_timer->start();
    }
    // Later, because the callback may be the one cancelling its own timer.
    ~QtScreenTimer() override
    {
        // Stopped at once, since the deletion waits for the event loop and the timer could fire
        // before it.
        m_timer->stop();
        m_timer->deleteLater();
    }

private:
    QTimer *m_timer;
};

class QtTimerSource : public TimerSource {
public:
    std::unique_ptr<ScreenTimer> start(std::chrono::milliseconds interval, Kind kind,
                                       std::function<void()> callback) override
    {
        return std::make_unique<QtScreenTimer>(interval, kind, std::move(callback));
    }
};

}  // namespace

TimerSource &TimerSource::system()
{
    static QtTimerSource source;
    return source;
}

}  // namespace tovik
