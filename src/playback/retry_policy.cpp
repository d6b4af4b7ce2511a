/*
 * Runs the retries with two one-shot timers, one for the next reopening and one for taking the
 * final message down. Failures raise the count, and reset() clears count, message and timers
 * together, whether it is called from outside, by a position report or at the end of the final
 * message.
 */
#include "playback/retry_policy.h"

#include "core/translator.h"

namespace tovik {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kRetryDelay{3000};
constexpr milliseconds kFinalMessageTime{6000};
constexpr int kMaxRetries = 10;

}  // namespace

RetryPolicy::RetryPolicy(TimerSource &timers, QObject *parent) : QObject(parent), m_timers(timers) {}

void RetryPolicy::setTextKeys(const QString &retrying, const QString &gaveUp)
{
    m_retryingKey = retrying;
    m_gaveUpKey = gaveUp;
}

void RetryPolicy::failed(std::function<void()> reopen)
{
    // A set timer marks a pending try, so several errors from one broken stream use up a single
    // try.
    if (m_retryTimer)
        return;
    // Ten failures in a row bring the count to 10; the eleventh ends here.
    if (m_retries >= kMaxRetries) {
        showMessage(tovik::tr(m_gaveUpKey), kFinalMessageTime, false);
        return;
    }
    ++m_retries;
    showMessage(tovik::trArgs(m_retryingKey, {m_retries, kMaxRetries}), std::nullopt, true);
    m_retryTimer = m_timers.start(kRetryDelay, TimerSource::Kind::OneShot, [this, reopen = std::move(reopen)] {
        m_retryTimer.reset();
        reopen();
    });
}

void RetryPolicy::showMessage(const QString &text, std::optional<milliseconds> hideAfter, bool busy)
{
    m_messageTimer.reset();
    m_message = text;
    m_busy = busy;
    emit messageChanged();
    if (hideAfter) {
        m_messageTimer = m_timers.start(*hideAfter, TimerSource::Kind::OneShot, [this] {
            m_messageTimer.reset();
            reset();
        });
    }
}

void RetryPolicy::positionReported(std::chrono::microseconds position)
{
    if (position > std::chrono::microseconds::zero() && m_message && !m_retryTimer)
        reset();
}

void RetryPolicy::reset()
{
    stop();
    m_retries = 0;
    // With no message up nothing visible changes, so no signal goes out.
    if (!m_message)
        return;
    m_message.reset();
    m_busy = false;
    emit messageChanged();
}

void RetryPolicy::stop()
{
    m_messageTimer.reset();
    m_retryTimer.reset();
}

}  // namespace tovik
