#pragma once

#include <QFuture>
#include <QList>
#include <QPromise>
#include <exception>
#include <memory>

namespace tovik {

// The callers waiting for one piece of work. Each caller gets a future of its
// own, since a Qt future runs only the last continuation attached to it.
template <typename T> class PendingAnswers {
public:
    QFuture<T> add()
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        m_promises.append(promise);
        return promise->future();
    }

    void resolve(const T &value)
    {
        for (const auto &promise : take()) {
            promise->addResult(value);
            promise->finish();
        }
    }

    void fail(const std::exception_ptr &failure)
    {
        for (const auto &promise : take()) {
            promise->setException(failure);
            promise->finish();
        }
    }

    // Ends every waiting future as cancelled; nothing attached to them runs.
    void cancel()
    {
        for (const auto &promise : take()) {
            promise->future().cancel();
            promise->finish();
        }
    }

    bool isEmpty() const { return m_promises.isEmpty(); }

private:
    QList<std::shared_ptr<QPromise<T>>> take() { return std::exchange(m_promises, {}); }

    QList<std::shared_ptr<QPromise<T>>> m_promises;
};

// A finished future holding `value` as its one result (makeReadyFuture would
// split a list into one result per element).
template <typename T> QFuture<T> readyFuture(T value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

template <typename T> QFuture<T> cancelledFuture()
{
    QPromise<T> promise;
    promise.start();
    promise.future().cancel();
    promise.finish();
    return promise.future();
}

}  // namespace tovik
