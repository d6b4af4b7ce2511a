#pragma once

#include <QObject>
#include <QtQml/qqml.h>
#include <optional>

namespace tovik {

class Clock;
class FrameTicker;

inline constexpr qint64 kStripMaxStepMs = 48;  // a stalled frame moves no further than this
inline constexpr qint64 kStripResumeDelayMs = 1000;

// The self-scrolling offset of a strip of equal items, shown twice over so a
// whole cycle can pass before the offset wraps.
struct StripMotion {
    int itemCount = 0;
    double itemExtent = 0;
    double speed = 0;  // px per second
    bool attached = false;  // the list exists and is laid out
    double maxScrollExtent = 0;
    double offset = 0;
    bool paused = false;
    std::optional<qint64> resumeAtMs;  // monotonic
    std::optional<qint64> lastTickMs;

    double cycle() const { return itemCount * itemExtent; }
    // Enough items to scroll a whole cycle: otherwise the strip stands still.
    bool canLoop() const;
    // Moves while it can loop and is not paused, or waits to resume.
    bool wantsTicks() const;
    void dragStarted();
    void scrollEnded(double listOffset, qint64 nowMs);
    // One frame; true when the list is to jump to `offset`.
    bool tick(qint64 nowMs);
};

// The state of one AutoScrollStrip. The view reports its list's geometry and
// the viewer's drags; the state tells it where to jump each frame.
class AutoScrollState : public QObject {
    Q_OBJECT
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY geometryChanged)
    Q_PROPERTY(double itemExtent READ itemExtent WRITE setItemExtent NOTIFY geometryChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY geometryChanged)
    Q_PROPERTY(bool attached READ attached WRITE setAttached NOTIFY geometryChanged)
    Q_PROPERTY(double maxScrollExtent READ maxScrollExtent WRITE setMaxScrollExtent NOTIFY geometryChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged)
    QML_ELEMENT

public:
    explicit AutoScrollState(QObject *parent = nullptr);
    ~AutoScrollState() override;

    void setClock(const Clock &clock);

    int itemCount() const { return m_motion.itemCount; }
    void setItemCount(int count);
    double itemExtent() const { return m_motion.itemExtent; }
    void setItemExtent(double extent);
    double speed() const { return m_motion.speed; }
    void setSpeed(double speed);
    bool attached() const { return m_motion.attached; }
    void setAttached(bool attached);
    double maxScrollExtent() const { return m_motion.maxScrollExtent; }
    void setMaxScrollExtent(double extent);
    bool paused() const { return m_motion.paused; }
    bool ticking() const;
    double offset() const { return m_motion.offset; }

    Q_INVOKABLE void dragStarted();
    // `listOffset` is the list's scroll offset from its start (inset included).
    Q_INVOKABLE void scrollEnded(double listOffset);
    void frame(qint64 nowMs);

signals:
    void geometryChanged();
    void pausedChanged();
    void tickingChanged();
    void jump(double offset);

private:
    template <typename Change> void change(Change &&apply);
    void updateTicker();

    const Clock *m_clock;
    FrameTicker *m_ticker = nullptr;
    StripMotion m_motion;
};

}  // namespace tovik
