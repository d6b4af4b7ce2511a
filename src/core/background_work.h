#pragma once

#include <QAbstractEventDispatcher>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace tovik {

// Runs `work` on the global thread pool and gives a future that finishes on
// the calling thread (which runs an event loop), so that thread may attach
// continuations to it at any time. Qt 6.4 can run a continuation twice when it
// is attached to a future while another thread finishes it; here the one
// continuation that brings the outcome over is attached before the work starts.
template <typename Work> auto runInBackground(Work work) -> QFuture<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    auto pooled = std::make_shared<QPromise<Result>>();
    pooled->start();
    QFuture<Result> answer;
    if constexpr (std::is_void_v<Result>)
        answer = pooled->future().then(QAbstractEventDispatcher::instance(), [] {});
    else
        answer = pooled->future().then(QAbstractEventDispatcher::instance(), [](Result result) { return result; });
    QThreadPool::globalInstance()->start([pooled, work = std::make_shared<Work>(std::move(work))] {
        try {
            if constexpr (std::is_void_v<Result>)
                (*work)();
            else
                pooled->addResult((*work)());
        } catch (...) {
            pooled->setException(std::current_exception());
        }
        pooled->finish();
    });
    return answer;
}

}  // namespace tovik
