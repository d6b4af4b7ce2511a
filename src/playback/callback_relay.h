#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace tovik {

// Carries a notice from an engine thread to a receiver on its own thread.
// Notices are coalesced until the receiver has run; after detach() none is
// delivered, even when the engine still holds the relay. Always owned by a
// std::shared_ptr (std::make_shared).
class CallbackRelay : public std::enable_shared_from_this<CallbackRelay> {
public:
    CallbackRelay(QObject *receiver, std::function<void()> handler)
        : m_receiver(receiver), m_handler(std::move(handler))
    {}

    // Any thread; the engine callbacks call this.
    void poke()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_receiver || m_pending.exchange(true))
            return;
        QMetaObject::invokeMethod(
            m_receiver,
            [keep = weak_from_this()] {
                if (const auto self = keep.lock())
                    self->deliver();
            },
            Qt::QueuedConnection);
    }

    // On the receiver's thread, before the receiver goes.
    void detach()
    {
        QMutexLocker lock(&m_mutex);
        m_receiver = nullptr;
    }

    // The C callback form; `context` is the relay.
    static void engineCallback(void *context) { static_cast<CallbackRelay *>(context)->poke(); }

private:
    void deliver()
    {
        m_pending = false;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_receiver)
                return;
        }
        m_handler();
    }

    QMutex m_mutex;
    QObject *m_receiver;
    std::function<void()> m_handler;
    std::atomic<bool> m_pending{false};
};

}  // namespace tovik
