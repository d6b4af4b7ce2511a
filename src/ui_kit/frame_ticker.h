#pragma once

#include <QAbstractAnimation>
#include <QObject>
#include <functional>

namespace tovik {

class Clock;

// Calls back once per frame of the animation driver while started. Qt Quick's
// render loop drives it, so a stopped ticker costs nothing and asks for no frames.
class FrameTicker : public QObject {
    Q_OBJECT

public:
    using Callback = std::function<void(qint64 monotonicMs)>;

    FrameTicker(const Clock &clock, Callback onFrame, QObject *parent = nullptr);
    ~FrameTicker() override;

    void start();
    void stop();
    bool isRunning() const;

private:
    class Driver;
    const Clock &m_clock;
    Callback m_onFrame;
    Driver *m_driver;
    bool m_starting = false;
};

}  // namespace tovik
