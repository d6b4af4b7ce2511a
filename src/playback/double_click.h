#pragma once

#include <QtGlobal>
#include <optional>

namespace tovik {

// Tells a second click within 300 ms of the first from a single one; the
// click after a double click starts afresh.
class DoubleClick {
public:
    // Whether the click at `nowMs` (monotonic) completes a double click.
    bool isSecondClick(qint64 nowMs)
    {
        const bool second = m_lastClickMs && nowMs - *m_lastClickMs < kIntervalMs;
        m_lastClickMs = second ? std::nullopt : std::optional<qint64>(nowMs);
        return second;
    }

private:
    static constexpr qint64 kIntervalMs = 300;
    std::optional<qint64> m_lastClickMs;
};

}  // namespace tovik
