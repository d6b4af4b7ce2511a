/*
 * Moves an overlong text by an offset that grows with time and wraps after one cycle. Property
 * setters and settings changes lead to reconcile, which alone decides whether to scroll and starts
 * or stops the ticker; each tick passes through frame to MarqueeMotion.
 */
#include "ui_kit/marquee.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "ui_kit/frame_ticker.h"

#include <cmath>

namespace tovik {

bool marqueeScrolls(bool allowMarquee, bool settingOn, double textWidth, double availableWidth)
{
    return allowMarquee && settingOn && textWidth > availableWidth;
}

void MarqueeMotion::tick(qint64 nowMs)
{
    if (cycle <= 0)
        return;
    // The first tick after a reset only records the time and moves nothing.
    const double dt = lastTickMs ? double(nowMs - *lastTickMs) / 1000.0 : 0.0;
    lastTickMs = nowMs;
    // With a cycle of 100, an offset of 95 and a step of 10 gives 5. If the clock goes back, fmod
    // can be negative, so one cycle is added: -5 becomes 95.
    const double next = std::fmod(offset + dt * kMarqueeSpeed, cycle);
    offset = next < 0 ? next + cycle : next;
}

void MarqueeMotion::reset()
{
    offset = 0;
    lastTickMs.reset();
}

MarqueeState::MarqueeState(QObject *parent) : QObject(parent), m_clock(&Clock::system())
{
    setClock(*m_clock);
    connect(&SettingsService::instance(), &SettingsService::changed, this, &MarqueeState::reconcile);
}

MarqueeState::~MarqueeState() = default;

void MarqueeState::setClock(const Clock &clock)
{
    // Read before the old ticker is deleted, so that a running animation goes on with the new one.
    const bool running = tickerRunning();
    delete m_ticker;
    m_clock = &clock;
    m_ticker = new FrameTicker(
        clock, [this](qint64 now) { frame(now); }, this);
    if (running)
        m_ticker->start();
}

void MarqueeState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    restart();
}

void MarqueeState::setTextWidth(double width)
{
    if (width == m_textWidth)
        return;
    m_textWidth = width;
    // Must precede reconcile, which may start the ticker: tick does nothing while the cycle is
    // zero.
    m_motion.cycle = width + kMarqueeGap;
    emit textWidthChanged();
    reconcile();
}

void MarqueeState::setAvailableWidth(double width)
{
    if (width == m_availableWidth)
        return;
    m_availableWidth = width;
    emit availableWidthChanged();
    reconcile();
}

void MarqueeState::setAllowMarquee(bool allow)
{
    if (allow == m_allowMarquee)
        return;
    m_allowMarquee = allow;
    emit allowMarqueeChanged();
    reconcile();
}

bool MarqueeState::tickerRunning() const
{
    return m_ticker && m_ticker->isRunning();
}

void MarqueeState::frame(qint64 nowMs)
{
    const double before = m_motion.offset;
    m_motion.tick(nowMs);
    if (m_motion.offset != before)
        emit offsetChanged();
}

// A new text starts from its beginning.
void MarqueeState::restart()
{
    // Stopped first so that reconcile sees an idle ticker and starts it afresh if the text still
    // has to scroll.
    m_ticker->stop();
    resetMotion();
    reconcile();
}

void MarqueeState::reconcile()
{
    const bool scrolling = marqueeScrolls(m_allowMarquee, SettingsService::instance().boolValue(setting::marqueeText),
                                          m_textWidth, m_availableWidth);
    if (scrolling != m_scrolling) {
        m_scrolling = scrolling;
        emit scrollingChanged();
    }
    if (m_scrolling && !m_ticker->isRunning()) {
        // Forgets the last tick, so the time spent stopped is not added as one big jump.
        m_motion.lastTickMs.reset();
        m_ticker->start();
    } else if (!m_scrolling && m_ticker->isRunning()) {
        m_ticker->stop();
        resetMotion();
    }
}

void MarqueeState::resetMotion()
{
    const bool moved = m_motion.offset != 0;
    m_motion.reset();
    if (moved)
        emit offsetChanged();
}

}  // namespace tovik
