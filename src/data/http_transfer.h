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

class BodyInflater;

// The head of the answer a transfer ends with; redirects it follows are not given.
struct AnswerHead {
    int status = 0;
    QByteArray contentEncoding;
    std::optional<qint64> contentLength;  // as sent, packed or not
};

// What arrived since the last look: the head, body bytes unpacked, and how
// the transfer ended: its libcurl code (0: whole) once it has.
struct Arrivals {
    std::optional<AnswerHead> head;
    QByteArray body;
    // The packed body is no packed stream of its kind, or ended before its
    // end; nothing more of it comes.
    bool badPacking = false;
    std::optional<int> endCode;
};

// TimeoutError, HttpExchangeError or ConnectionError for a transfer's libcurl
// code, with a fixed detail that names no address.
std::exception_ptr transferFailure(int code);

// One GET run by libcurl on the transfer thread, which all transfers share
// with its connections. A packed body (gzip, deflate) is unpacked there too.
// What arrives waits here for its owner; once `held` bytes wait, the transfer
// stops unpacking and reading, and the sender waits on the connection. Redirects are followed, never from https to
// http; TLS peers are verified; proxies come from the environment as for every program.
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
    // Unpacks what waits, up to what may be held; true when nothing waits. Under m_lock.
    bool unpack();
    // Gives the end once nothing waits to be unpacked. Under m_lock.
    void endOnceUnpacked();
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
    std::unique_ptr<BodyInflater> m_inflater;  // for a packed body
    QByteArray m_packed;  // received, not yet unpacked
    bool m_inflaterStopped = false;  // it may hold more unpacked bytes
    std::optional<int> m_endCode;  // the end, until it is given once nothing waits
    Arrivals m_arrivals;

    friend class TransferThread;
};

}  // namespace tovik
