#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace tovik {

// The head of the answer a transfer ends with; redirects it follows are not given.
struct AnswerHead {
    int status = 0;
    QByteArray contentEncoding;
    std::optional<qint64> contentLength;
};

// What arrived since the last look: the head, body bytes as sent (still
// packed), and how the transfer ended: its libcurl code (0: whole) once it has.
struct Arrivals {
    std::optional<AnswerHead> head;
    QByteArray body;
    std::optional<int> endCode;
};

// TimeoutError, HttpExchangeError or ConnectionError for a transfer's libcurl
// code, with a fixed detail that names no address.
std::exception_ptr transferFailure(int code);

// One GET run by libcurl on the transfer thread, which all transfers share
// with its connections. What arrives waits here for its owner; once `held`
// bytes wait, the transfer stops reading and the sender waits on the
// connection. Redirects are followed, never from https to http; TLS peers
// are verified; proxies come from the environment as for every program.
class HttpTransfer : public std::enable_shared_from_this<HttpTransfer> {
public:
    struct Request {
        QUrl url;
        QList<std::pair<QByteArray, QByteArray>> headers;
        qsizetype held = 0;
        // Runs on the transfer thread when something arrives and nothing was
        // announced since the last take; it should only post.
        std::function<void()> announce;
    };

    static std::shared_ptr<HttpTransfer> start(Request request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer &) = delete;
    HttpTransfer &operator=(const HttpTransfer &) = delete;

    // Takes what arrived; a transfer that stopped reading reads on.
    Arrivals take();
    // Ends the transfer: nothing more is announced.
    void stop();

    struct Handle;

private:
    explicit HttpTransfer(Request request);

    size_t onHeader(const char *data, size_t size);
    size_t onBody(const char *data, size_t size);
    void onEnd(int code);
    // Under m_lock.
    void announce();

    std::unique_ptr<Handle> m_handle;  // libcurl's easy handle and header list
    const qsizetype m_held;
    std::mutex m_lock;
    std::function<void()> m_announce;  // empty once stopped
    bool m_announced = false;
    bool m_paused = false;
    AnswerHead m_head;  // of the answer whose header lines are arriving
    bool m_headDone = false;
    bool m_hasLocation = false;
    Arrivals m_arrivals;

    friend class TransferThread;
};

}  // namespace tovik
