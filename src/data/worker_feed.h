#pragma once

#include <QByteArray>
#include <QFuture>
#include <QThreadPool>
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
        queue([piece = std::move(piece)](WorkerFeed &self) {
            if (self.m_failure)
                return;
            try {
                self.m_reader->feed(std::string_view(piece.constData(), size_t(piece.size())));
            } catch (...) {
                self.m_failure = std::current_exception();
            }
        });
    }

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

    Make m_make;
    std::unique_ptr<Reader> m_reader;
    std::exception_ptr m_failure;
    QFuture<void> m_tail = QtFuture::makeReadyFuture();
};

}  // namespace tovik
