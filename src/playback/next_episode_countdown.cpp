/*
 * Runs the next-episode card's countdown on a periodic one-second timer, whose existence is the
 * running state. offer starts it, and dismiss or the last tick drops it.
 */
#include "playback/next_episode_countdown.h"

namespace tovik {

namespace {

constexpr std::chrono::milliseconds kCountdownTick{1000};
constexpr int kCountdownStart = 6;

}  // namespace

NextEpisodeCountdown::NextEpisodeCountdown(TimerSource &timers, QObject *parent) : QObject(parent), m_timers(timers) {}

void NextEpisodeCountdown::offer(bool countDown)
{
    m_cardShown = true;
    emit changed();
    if (!countDown)
        return;
    m_secondsLeft = kCountdownStart;
    m_timer = m_timers.start(kCountdownTick, TimerSource::Kind::Periodic, [this] { tick(); });
    emit changed();
}

void NextEpisodeCountdown::tick()
{
    // From 6, five ticks bring the count to 1 and the sixth, six seconds in, drops the timer and
    // emits elapsed.
    if (m_secondsLeft > 1) {
        --m_secondsLeft;
        emit changed();
        return;
    }
    m_timer.reset();
    emit elapsed();
}

void NextEpisodeCountdown::dismiss()
{
    const bool wasCounting = m_timer != nullptr;
    m_timer.reset();
    if (m_cardShown) {
        m_cardShown = false;
        emit changed();
    } else if (wasCounting) {
        emit changed();
    }
}

}  // namespace tovik
