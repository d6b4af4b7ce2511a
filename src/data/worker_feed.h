#pragma once

#include <QByteArray>
#include <QFuture>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace tovik {

// Hands the pieces of one answer to a reader on a worker thread, one after
// another in the order they arrived, so the thread that receives them only
// passes bytes along. The reader is made anew when the request is sent again.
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

    // After the last piece: what the reader made of the answer, or its failure.
    QFuture<Result> result()
    {
        auto self = this->shared_from_this();
        return m_tail.then(QThreadPool::globalInstance(), [self] {
            if (self->m_failure)
                std::rethrow_exception(self->m_failure);
            return self->m_reader->finish();
        });
    }

private:
    template <typename Step> void queue(Step step)
    {
        auto self = this->shared_from_this();
        m_tail = m_tail.then(QThreadPool::globalInstance(), [self, step = std::move(step)] { step(*self); });
    }

    static constexpr qint64 kBacklogBytes = 4 << 20;

    Make m_make;
    std::atomic<qint64> m_unread{0};  // bytes taken and not yet read
    std::unique_ptr<Reader> m_reader;
    std::exception_ptr m_failure;
    QFuture<void> m_tail = QtFuture::makeReadyFuture();
};

}  // namespace tovik
