#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tovik {

// A running timer; destroying it cancels it (also from inside its own callback).
class ScreenTimer {
public:
    virtual ~ScreenTimer() = default;
};

// Starts the timers of a screen, so that tests can move time on by hand.
class TimerSource {
public:
    enum class Kind { OneShot, Periodic };

    virtual ~TimerSource() = default;
    virtual std::unique_ptr<ScreenTimer> start(std::chrono::milliseconds interval, Kind kind,
                                               std::function<void()> callback) = 0;

    // Qt's timers on the UI thread.
    static TimerSource &system();
};

}  // namespace tovik
