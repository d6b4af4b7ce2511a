#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace tovik {

// Hands the pieces of one answer to a reader on a worker thread, one after
// another in the order they arrived, so the thread that receives them only
// passes bytes along. The reader is made anew when the request is sent again.
// The pieces wait in a queue that one pooled job at a time works through: no
// chain of continuations, which Qt 6.4 may run twice when one is attached
// while the worker finishes the future before it.
template <typename Reader> class WorkerFeed : public std::enable_shared_from_this<WorkerFeed<Reader>> {
public:
    using Result = decltype(std::declval<Reader &>().finish());
    using Make = std::function<std::unique_ptr<Reader>()>;

    explicit WorkerFeed(Make make) : m_make(std::move(make)) {}

    // Drops what was read so far; the next piece starts a new answer.
    void restart()
    {
        queue([](WorkerFeed &self) {
            self.m_failure = nullptr;
            self.m_reader = self.m_make();
        });
    }

    void take(QByteArray piece)
    {
        m_unread += piece.size();
        queue([piece = std::move(piece)](WorkerFeed &self) {
            if (!self.m_failure) {
                try {
                    self.m_reader->feed(std::string_view(piece.constData(), size_t(piece.size())));
                } catch (...) {
                    self.m_failure = std::current_exception();
                }
            }
            self.m_unread -= piece.size();
        });
    }

    // More is waiting for the reader than it should hold: the sender may wait.
    bool backlogged() const { return m_unread.load() > kBacklogBytes; }

    // After the last piece: `done` gets what the reader made of the answer (a
    // failure passes on to the future given back) on `context`'s thread.
    template <typename Done> auto result(QObject *context, Done done)
    {
        auto read = std::make_shared<QPromise<Result>>();
        read->start();
        auto answer = read->future().then(context, std::move(done));
        queue([read](WorkerFeed &self) {
            try {
                if (self.m_failure)
                    std::rethrow_exception(self.m_failure);
                read->addResult(self.m_reader->finish());
            } catch (...) {
                read->setException(std::current_exception());
            }
            read->finish();
        });
        return answer;
    }

private:
    using Step = std::function<void(WorkerFeed &)>;

    void queue(Step step)
    {
        const std::lock_guard lock(m_mutex);
        m_steps.push_back(std::move(step));
        if (m_working)
            return;
        m_working = true;
        QThreadPool::globalInstance()->start([self = this->shared_from_this()] { self->work(); });
    }

    void work()
    {
        for (;;) {
            Step step;
            {
                const std::lock_guard lock(m_mutex);
                if (m_steps.empty()) {
                    m_working = false;
                    return;
                }
                step = std::move(m_steps.front());
                m_steps.pop_front();
            }
            step(*this);
        }
    }

    static constexpr qint64 kBacklogBytes = 4 << 20;

    Make m_make;
    std::atomic<qint64> m_unread{0};  // bytes taken and not yet read
    std::unique_ptr<Reader> m_reader;  // only the working job touches it
    std::exception_ptr m_failure;
    std::mutex m_mutex;
    std::deque<Step> m_steps;  // guarded by m_mutex
    bool m_working = false;  // a pooled job works through m_steps; guarded by m_mutex
};

}  // namespace tovik
