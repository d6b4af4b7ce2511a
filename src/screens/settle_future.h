#pragma once

#include "core/errors.h"

#include <QFuture>
#include <QObject>
#include <exception>

namespace tovik {

// `ok` with the value, or `fail` with the failure, on the context's thread
// while it lives; a cancelled future (its repository was disposed) calls neither.
template <typename T, typename Ok, typename Fail> void settle(QFuture<T> future, QObject *context, Ok ok, Fail fail)
{
    endUnwatched(future.then(context, [ok, fail](QFuture<T> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        if (done.isCanceled() || done.resultCount() == 0)
            return;
        ok(done.result());
    }));
}

}  // namespace tovik
