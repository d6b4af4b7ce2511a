#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <chrono>
#include <stdexcept>

namespace tovik::bench {

// A scenario that cannot run (bad arguments, missing input, failed load).
class BenchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExtraFigure {
    QByteArray name;
    double value;
};

// What one scenario call reports besides its name and the peak memory.
struct Measurement {
    qint64 items = 0;
    double ms = 0;
    QList<ExtraFigure> extra;  // printed after the standard fields, in order
};

class Stopwatch {
public:
    double elapsedMs() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Highest resident set of this program so far, or since resetPeakRss.
double peakRssMib();
// The resident set now.
double residentMib();
// Starts the peak over from the resident set now, so a figure leaves out the setup's peak.
void resetPeakRss();

// The C allocator's heap now, over every thread's arena: what is handed out, and what it
// keeps freed without giving it back to the system (resident as far as it was touched).
struct HeapFigures {
    double inUseMib = 0;
    double keptFreeMib = 0;
};
HeapFigures heapFigures();

// {"scenario":…,"items":N,"ms":T,"peak_rss_mib":M, extra…}
QByteArray jsonLine(const QString &scenario, const Measurement &measurement, double peakMib);

QByteArray readWholeFile(const QString &path);

// The number the text holds; BenchError when it is no positive integer.
int positiveCount(const QString &text);

// Runs the event loop until the future ends; gives its result or rethrows its failure.
template <typename T> T waitFor(QFuture<T> future)
{
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    future.waitForFinished();  // rethrows the failure of the operation
    if (future.isCanceled())
        throw BenchError("the operation was cancelled");
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

}  // namespace tovik::bench
