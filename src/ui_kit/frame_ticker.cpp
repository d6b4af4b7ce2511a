/*
 * Turns the ticks of Qt's animation driver into a callback that carries the clock's monotonic
 * time. A private endless animation receives the ticks and passes them on, except while start()
 * holds its flag up.
 */
#include "ui_kit/frame_ticker.h"

#include "core/clock.h"

namespace tovik {

class FrameTicker::Driver : public QAbstractAnimation {
public:
    Driver(FrameTicker &ticker) : QAbstractAnimation(&ticker), m_ticker(ticker) {}
    int duration() const override { return -1; }  // runs until stopped

protected:
    void updateCurrentTime(int) override
    {
        // start() sets the time synchronously; frames begin with the driver's next tick.
        if (!m_ticker.m_starting)
            m_ticker.m_onFrame(m_ticker.m_clock.monotonicMs());
    }

private:
    FrameTicker &m_ticker;
};

FrameTicker::FrameTicker(const Clock &clock, Callback onFrame, QObject *parent)
    : QObject(parent), m_clock(clock), m_onFrame(std::move(onFrame)), m_driver(new Driver(*this))
{}

FrameTicker::~FrameTicker()
{
    // The driver is a child, deleted by the QObject base after this class's members are gone, so
    // it stops here.
    m_driver->stop();
}

void FrameTicker::start()
{
    if (isRunning())
        return;
    m_starting = true;
    m_driver->start();
    m_starting = false;
}

void FrameTicker::stop()
{
    m_driver->stop();
}

bool FrameTicker::isRunning() const
{
    return m_driver->state() == QAbstractAnimation::Running;
}

}  // namespace tovik
