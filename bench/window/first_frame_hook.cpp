#include "first_frame_hook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        Q_UNUSED(event);
        // A window is exposed through an event, and only then draws: connecting on its
        // first event is in time for its first frame.
        if (!m_window && object->isWindowType()) {
            if (auto *window = qobject_cast<QQuickWindow *>(object))
                watch(window);
        }
        return false;
    }

private:
    void watch(QQuickWindow *window)
    {
        m_window = window;
        // frameSwapped comes from the render thread: the time is taken there.
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                qint64 none = 0;
                if (m_swappedNs.compare_exchange_strong(none, steadyNs()))
                    QMetaObject::invokeMethod(
                        this, [this] { report(); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        QCoreApplication::instance()->removeEventFilter(this);
    }

    void report()
    {
        const qint64 spawned = qEnvironmentVariable("TOVIK_BENCH_SPAWNED_NS").toLongLong();
        std::printf("{\"first_frame_ms\":%.3f,\"width\":%d,\"height\":%d}\n", double(m_swappedNs - spawned) / 1e6,
                    m_window->width(), m_window->height());
        std::fflush(stdout);
        // What the program does after its first frame is not measured; its tear-down is skipped.
        std::_Exit(0);
    }

    QQuickWindow *m_window = nullptr;
    std::atomic<qint64> m_swappedNs{0};
};

void watchFirstFrame()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstFrame)
