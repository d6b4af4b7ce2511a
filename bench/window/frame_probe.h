#pragma once

#include <QObject>
#include <QQuickWindow>
#include <functional>
#include <mutex>
#include <vector>

// The frames a window swaps while it is driven: each step (an input) is given
// right after the frame the previous one caused was swapped, so the steps come as
// fast as the window draws them. The figures are the times between swapped frames.
class FrameProbe : public QObject {
public:
    explicit FrameProbe(QQuickWindow &window);

    struct Figures {
        double meanMs = 0;
        double medianMs = 0;
        double worstMs = 0;
        int frames = 0;
    };
    // `steps` inputs by `step`, one a frame; with no step, `steps` frames of the window's
    // own animations. Runs the event loop until done.
    Figures run(int steps, const std::function<void()> &step = {});
    // Runs the event loop, a frame at a time, until `ready` holds; false after `frames`
    // frames without it.
    bool waitUntil(const std::function<bool()> &ready, int frames = 3000);

private:
    void swapped();

    QQuickWindow &m_window;
    std::mutex m_mutex;
    std::vector<qint64> m_swapsNs;  // written on the render thread
};

// The JSON figures of one run under `name`: name_mean_ms, name_median_ms, name_worst_ms.
QByteArray frameFigures(const char *name, const FrameProbe::Figures &figures);
