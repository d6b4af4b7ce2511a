/*
 * Runs screen timers on a fake clock, so hours can pass in a test without waiting. start() records
 * an entry and returns a handle that shares it; destroying the handle marks the entry dead, and
 * nextDue() drops it later. Callbacks run inside advance(), on the caller's stack.
 */
#pragma once

#include "core/screen_timers.h"
#include "support/fake_clock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tovik::test {

// Timers that fire only when the test moves the fake clock on with advance().
class FakeTimers : public TimerSource {
public:
    explicit FakeTimers(FakeClock &clock) : m_clock(clock) {}

    std::unique_ptr<ScreenTimer> start(std::chrono::milliseconds interval, Kind kind,
                                       std::function<void()> callback) override
    {
        auto entry = std::make_shared<Entry>(Entry{m_clock.monotonicMs() + interval.count(), interval.count(),
                                                   kind == Kind::Periodic, std::move(callback)});
        m_entries.push_back(entry);
        return std::make_unique<Handle>(entry);
    }

    // Moves the clock on by ms, firing every timer that falls due on the way, in order.
    void advance(qint64 ms)
    {
        const qint64 end = m_clock.monotonicMs() + ms;
        // Searched anew after each callback, because a callback may start or cancel timers.
        while (auto next = nextDue(end)) {
            // The clock stands at the due time while the callback runs, so a timer started there
            // counts from that moment.
            m_clock.advanceMs(next->due - m_clock.monotonicMs());
            if (next->periodic)
                next->due += next->interval;
            else
                next->alive = false;
            auto callback = next->callback;  // the callback may cancel its own timer
            callback();
        }
        m_clock.advanceMs(end - m_clock.monotonicMs());
    }

    int running() const
    {
        return int(std::count_if(m_entries.begin(), m_entries.end(), [](const auto &e) { return e->alive; }));
    }

private:
    struct Entry {
        qint64 due;
        qint64 interval;
        bool periodic;
        std::function<void()> callback;
        bool alive = true;
    };
    struct Handle : ScreenTimer {
        explicit Handle(std::shared_ptr<Entry> entry) : entry(std::move(entry)) {}
        ~Handle() override { entry->alive = false; }
        std::shared_ptr<Entry> entry;
    };

    std::shared_ptr<Entry> nextDue(qint64 end)
    {
        std::erase_if(m_entries, [](const auto &e) { return !e->alive; });
        std::shared_ptr<Entry> best;
        for (const auto &entry : m_entries) {
            // The strict comparison lets the timer started first win a tie.
            if (entry->due <= end && (!best || entry->due < best->due))
                best = entry;
        }
        return best;
    }

    FakeClock &m_clock;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace tovik::test
