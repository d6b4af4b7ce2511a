/*
 * Moves a strip's scroll offset frame by frame, wrapping it after one cycle, and pauses it around
 * the viewer's drags. StripMotion holds the arithmetic and takes the time as an argument;
 * AutoScrollState owns one, changes it through change(), and from there sends the signals and
 * starts or stops the ticker. The ticker calls frame(), which advances the motion and tells the
 * view where to jump. It runs only while there is movement or a pending resume.
 */
#include "ui_kit/auto_scroll.h"

#include "core/clock.h"
#include "ui_kit/frame_ticker.h"

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

// std::fmod keeps the sign of the value, so a list dragged before its start needs the correction:
// -30 in a cycle of 400 gives 370.
double positiveModulo(double value, double modulus)
{
    const double rest = std::fmod(value, modulus);
    return rest < 0 ? rest + modulus : rest;
}

}  // namespace

bool StripMotion::canLoop() const
{
    // The positive cycle also guards the modulo in tick() against a zero divisor.
    return attached && cycle() > 0 && maxScrollExtent >= cycle();
}

bool StripMotion::wantsTicks() const
{
    // A paused strip with a resume time still needs ticks, because tick() is what ends the pause.
    // During a drag there is no resume time, so the ticker stops.
    return canLoop() && (!paused || resumeAtMs.has_value());
}

void StripMotion::dragStarted()
{
    paused = true;
    resumeAtMs.reset();
}

void StripMotion::scrollEnded(double listOffset, qint64 nowMs)
{
    if (attached && cycle() > 0)
        offset = positiveModulo(listOffset, cycle());
    resumeAtMs = nowMs + kStripResumeDelayMs;
}

bool StripMotion::tick(qint64 nowMs)
{
    // The first tick after a start has no predecessor and moves nothing. After a stall of 500 ms
    // the step counts as 48 ms, which at 50 px per second is 2.4 px.
    const qint64 dt = lastTickMs ? std::clamp<qint64>(nowMs - *lastTickMs, 0, kStripMaxStepMs) : 0;
    lastTickMs = nowMs;
    // Checked before the pause below, so the frame that ends the pause already moves. The tick
    // time above is kept up to date while waiting, so the wait itself adds no distance.
    if (resumeAtMs && nowMs > *resumeAtMs) {
        resumeAtMs.reset();
        paused = false;
    }
    if (paused || !canLoop())
        return false;
    offset = positiveModulo(offset + speed * double(dt) / 1000.0, cycle());
    return true;
}

AutoScrollState::AutoScrollState(QObject *parent) : QObject(parent), m_clock(&Clock::system())
{
    setClock(*m_clock);
}

AutoScrollState::~AutoScrollState() = default;

// The ticker is bound to its clock, so a new clock needs a new ticker; updateTicker() starts it if
// the strip should be moving. Only the clock's address is kept, so the clock must outlive this
// state.
void AutoScrollState::setClock(const Clock &clock)
{
    delete m_ticker;
    m_clock = &clock;
    m_ticker = new FrameTicker(
        clock, [this](qint64 now) { frame(now); }, this);
    updateTicker();
}

// Every change to the motion goes through here, so signals and ticker cannot fall out of step with
// it. Comparing with a copy means that setting an equal value emits nothing.
template <typename Change> void AutoScrollState::change(Change &&apply)
{
    const StripMotion before = m_motion;
    apply(m_motion);
    if (before.itemCount != m_motion.itemCount || before.itemExtent != m_motion.itemExtent
        || before.speed != m_motion.speed || before.attached != m_motion.attached
        || before.maxScrollExtent != m_motion.maxScrollExtent)
        emit geometryChanged();
    if (before.paused != m_motion.paused)
        emit pausedChanged();
    updateTicker();
}

void AutoScrollState::setItemCount(int count)
{
    change([&](StripMotion &m) { m.itemCount = std::max(0, count); });
}

void AutoScrollState::setItemExtent(double extent)
{
    change([&](StripMotion &m) { m.itemExtent = extent; });
}

void AutoScrollState::setSpeed(double speed)
{
    change([&](StripMotion &m) { m.speed = speed; });
}

void AutoScrollState::setAttached(bool attached)
{
    change([&](StripMotion &m) { m.attached = attached; });
}

void AutoScrollState::setMaxScrollExtent(double extent)
{
    change([&](StripMotion &m) { m.maxScrollExtent = extent; });
}

bool AutoScrollState::ticking() const
{
    return m_ticker && m_ticker->isRunning();
}

void AutoScrollState::dragStarted()
{
    change([](StripMotion &m) { m.dragStarted(); });
}

void AutoScrollState::scrollEnded(double listOffset)
{
    const qint64 now = m_clock->monotonicMs();
    change([&](StripMotion &m) { m.scrollEnded(listOffset, now); });
}

void AutoScrollState::frame(qint64 nowMs)
{
    bool moved = false;
    change([&](StripMotion &m) { moved = m.tick(nowMs); });
    // Sent after change() has finished, so the view's handler meets a settled state.
    if (moved)
        emit jump(m_motion.offset);
}

void AutoScrollState::updateTicker()
{
    if (!m_ticker)
        return;
    const bool wanted = m_motion.wantsTicks();
    if (wanted == m_ticker->isRunning())
        return;
    if (wanted) {
        m_motion.lastTickMs.reset();  // a restarted ticker does not jump
        m_ticker->start();
    } else {
        m_ticker->stop();
    }
    emit tickingChanged();
}

}  // namespace tovik
