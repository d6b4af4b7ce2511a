#pragma once

#include "playback/playback_types.h"

#include <QString>
#include <memory>
#include <optional>

namespace tovik {

class Clock;
class UserDataStore;

// Keeps a profile's watch positions while it plays: at most every 5 s while
// playing, at once when asked, and the continue-watching list on an episode
// switch. Nothing is kept without a profile and an item; a failed write
// changes nothing on the screen.
class ProgressSaver {
public:
    explicit ProgressSaver(const Clock &clock);
    ~ProgressSaver();

    void start(std::unique_ptr<UserDataStore> store, const QString &profileId);
    bool keeps(const QString &itemId) const;

    void saveThrottled(const QString &itemId, MediaTime position, MediaTime duration);
    void saveNow(const QString &itemId, MediaTime position, MediaTime duration);
    // Moving on from `leftItem` forgets its position; the next one goes on
    // the continue-watching list.
    void episodeChosen(const QString &leftItem, const QString &nextItem, bool forward);

private:
    void write(const QString &itemId, MediaTime position, MediaTime duration);

    const Clock &m_clock;
    std::unique_ptr<UserDataStore> m_store;
    QString m_profileId;
    std::optional<qint64> m_lastSave;  // monotonic ms
};

}  // namespace tovik
