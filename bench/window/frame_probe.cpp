/*
 * Measures a window's frame rate by stamping every buffer swap and pacing inputs on the same
 * signal. A direct connection records the time on whichever thread swaps, while queued ones bring
 * control back to the caller's thread to give the next step or test a condition. The stamps are
 * shared between those threads under the mutex.
 */
#include "frame_probe.h"

#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <numeric>

namespace {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FrameProbe::FrameProbe(QQuickWindow &window) : m_window(window)
{
    // frameSwapped comes from the render thread when there is one: the time is taken there.
    connect(&window, &QQuickWindow::frameSwapped, this, &FrameProbe::swapped, Qt::DirectConnection);
}

void FrameProbe::swapped()
{
    const std::lock_guard lock(m_mutex);
    m_swapsNs.push_back(steadyNs());
}

FrameProbe::Figures FrameProbe::run(int steps, const std::function<void()> &step)
{
    {
        // The stamping goes on for the probe's whole life, so swaps from waiting or an earlier run
        // must be dropped.
        const std::lock_guard lock(m_mutex);
        m_swapsNs.clear();
    }
    QEventLoop loop;
    int given = 0;
    // After each swap the next step; a step that changes nothing still asks for its frame.
    const QMetaObject::Connection next = connect(
        &m_window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            if (given > steps) {
                loop.quit();
                return;
            }
            ++given;
            if (step)
                step();
            m_window.update();
        },
        Qt::QueuedConnection);
    // Starts the chain: a still window would swap nothing and the loop would never end.
    m_window.update();
    loop.exec();
    disconnect(next);

    std::vector<qint64> swaps;
    {
        const std::lock_guard lock(m_mutex);
        swaps = m_swapsNs;
    }
    std::vector<double> gaps;
    // Swaps at 0, 16 and 33 ms give gaps of 16 and 17; fewer than two swaps leave the figures at
    // zero.
    for (size_t i = 1; i < swaps.size(); ++i)
        gaps.push_back(double(swaps[i] - swaps[i - 1]) / 1e6);
    Figures figures;
    if (gaps.empty())
        return figures;
    figures.frames = int(gaps.size());
    figures.meanMs = std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size());
    figures.worstMs = *std::max_element(gaps.begin(), gaps.end());
    std::sort(gaps.begin(), gaps.end());
    // The upper middle for an even number: 16, 17, 18, 40 gives 18.
    figures.medianMs = gaps[gaps.size() / 2];
    return figures;
}

bool FrameProbe::waitUntil(const std::function<bool()> &ready, int frames)
{
    QEventLoop loop;
    int seen = 0;
    // Tested before any frame is asked for, so a condition that already holds returns at once.
    bool done = ready();
    const QMetaObject::Connection next = connect(
        &m_window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            done = ready();
            if (done || ++seen >= frames)
                loop.quit();
            else
                m_window.update();
        },
        Qt::QueuedConnection);
    if (!done) {
        m_window.update();
        loop.exec();
    }
    disconnect(next);
    return done;
}

QByteArray frameFigures(const char *name, const FrameProbe::Figures &figures)
{
    // The first arg fills every %1 together. No braces are added, so callers can join several runs
    // with commas.
    return QStringLiteral("\"%1_mean_ms\":%2,\"%1_median_ms\":%3,\"%1_worst_ms\":%4,\"%1_frames\":%5")
        .arg(QLatin1String(name))
        .arg(figures.meanMs, 0, 'f', 3)
        .arg(figures.medianMs, 0, 'f', 3)
        .arg(figures.worstMs, 0, 'f', 3)
        .arg(figures.frames)
        .toUtf8();
}
