#pragma once

#include <QDateTime>
#include <QElapsedTimer>

namespace tovik {

// Time seam: wall-clock time for dates, a monotonic counter for durations.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;  // local time
    virtual qint64 monotonicMs() const = 0;  // never goes back

    static Clock &system();
};

class SystemClock : public Clock {
public:
    SystemClock() { m_elapsed.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_elapsed.elapsed(); }

private:
    QElapsedTimer m_elapsed;
};

inline Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

// Local time without zone, with milliseconds: how the files we write keep a time.
inline QString isoLocalTime(const QDateTime &at)
{
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

}  // namespace tovik
