#pragma once

#include <QFuture>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <exception>

namespace tovik::test {

// A translated text without the marks and isolates that set the direction of
// it and of the values put in it: the letters a viewer reads.
inline QString withoutDirectionMarks(QString text)
{
    for (const char16_t mark : {u'\u200E', u'\u200F', u'\u2066', u'\u2067', u'\u2068', u'\u2069'})
        text.remove(QChar(mark));
    return text;
}

// Runs the event loop until the future is done (at most timeoutMs), then gives
// its result or rethrows its failure.
template <typename T> T await(QFuture<T> future, int timeoutMs = 30000)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs))
        qFatal("future did not finish in time");
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

// Runs the future to its end and gives its failure (nullptr when it succeeded).
template <typename T> std::exception_ptr awaitFailure(QFuture<T> future, int timeoutMs = 30000)
{
    try {
        await(std::move(future), timeoutMs);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// A temporary folder used as the user's data home for this test process, so
// the app-support folder and preferences never touch the real ones.
class TestHome {
public:
    TestHome();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

QString readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

}  // namespace tovik::test
