/*
 * Filters a player's position reports and hands the remaining ones to the store in whole seconds.
 * start() has to come first: it supplies the store and the profile, and until then keeps() refuses
 * the item, so the empty store pointer is not touched. Periodic and immediate saves meet in
 * write().
 */
#include "playback/progress_saver.h"

#include "core/clock.h"
#include "data/user_data_store.h"

namespace tovik {

namespace {

constexpr qint64 kSaveIntervalMs = 5000;

qint64 wholeSeconds(MediaTime time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time).count();
}

}  // namespace

ProgressSaver::ProgressSaver(const Clock &clock) : m_clock(clock) {}

ProgressSaver::~ProgressSaver() = default;

void ProgressSaver::start(std::unique_ptr<UserDataStore> store, const QString &profileId)
{
    m_store = std::move(store);
    m_profileId = profileId;
}

bool ProgressSaver::keeps(const QString &itemId) const
{
    return !m_profileId.isEmpty() && !itemId.isEmpty();
}

void ProgressSaver::saveThrottled(const QString &itemId, MediaTime position, MediaTime duration)
{
    if (!keeps(itemId) || duration <= MediaTime::zero() || position <= MediaTime::zero())
        return;
    const qint64 now = m_clock.monotonicMs();
    // The first report passes at once. After a write at 10000 ms, one at 14999 is dropped and one
    // at 15000 is written.
    if (m_lastSave && now - *m_lastSave < kSaveIntervalMs)
        return;
    m_lastSave = now;
    write(itemId, position, duration);
}

// Accepts position zero, unlike saveThrottled(), and leaves m_lastSave alone, so a periodic save
// may follow directly.
void ProgressSaver::saveNow(const QString &itemId, MediaTime position, MediaTime duration)
{
    if (keeps(itemId) && duration > MediaTime::zero())
        write(itemId, position, duration);
}

void ProgressSaver::episodeChosen(const QString &leftItem, const QString &nextItem, bool forward)
{
    if (!keeps(leftItem))
        return;
    // A failed write must not keep the viewer from the next episode.
    try {
        // Going back to an earlier episode leaves the stored position as it was.
        if (forward)
            m_store->saveWatchProgress(m_profileId, leftItem, 0, 0);
        m_store->addToContinueWatching(m_profileId, nextItem);
    } catch (const std::exception &) {
    }
}

void ProgressSaver::write(const QString &itemId, MediaTime position, MediaTime duration)
{
    // Not awaited: a failed save changes nothing on the screen.
    try {
        m_store->saveWatchProgress(m_profileId, itemId, wholeSeconds(position), wholeSeconds(duration));
    } catch (const std::exception &) {
    }
}

}  // namespace tovik
