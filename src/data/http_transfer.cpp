/*
 * Runs HTTP transfers on one libcurl thread and collects what arrives until a reader on another
 * thread takes it. start() queues a transfer; libcurl's callbacks then fill m_arrivals and
 * announce it, and take() swaps the arrivals out and lets a paused transfer read on. Reading
 * pauses while the unread body has reached the size to be held, and the end code is handed over
 * only after the body is unpacked. Each transfer's lock covers the state shared with the reader,
 * while pausing, resuming and removing a handle are left to the transfer thread, which other
 * threads reach through post().
 */
#include "data/http_transfer.h"

#include "core/errors.h"
#include "data/body_inflater.h"

#include <curl/curl.h>

#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tovik {

namespace {

// Bytes libcurl reads from the socket at once and hands over in one piece.
constexpr long kReceiveBufferBytes = 512 << 10;
// As many as a browser follows.
constexpr long kMaxRedirects = 50;

// Without a Location there is nowhere to go, so a 304 lacking one is the final answer and its head
// is reported.
bool isFollowedRedirect(int status, bool hasLocation)
{
    return hasLocation && status >= 300 && status < 400;
}

// Text that is no number, a negative one or one too large for 64 bits gives nothing, as if no
// length had been declared; the cap then rests on counting the body.
std::optional<qint64> lengthOf(QByteArrayView value)
{
    bool ok = false;
    const qint64 length = value.trimmed().toLongLong(&ok);
    return ok && length >= 0 ? std::optional<qint64>(length) : std::nullopt;
}

}  // namespace

// The detail carries only the number, since a fuller text could name the address. A code not
// listed becomes a ConnectionError.
std::exception_ptr transferFailure(int code)
{
    const QString detail = QStringLiteral("transfer error %1").arg(code);
    switch (CURLcode(code)) {
    case CURLE_OPERATION_TIMEDOUT:
        return std::make_exception_ptr(TimeoutError(detail));
    case CURLE_UNSUPPORTED_PROTOCOL:  // also a redirect to a scheme refused
    case CURLE_URL_MALFORMAT:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
        return std::make_exception_ptr(HttpExchangeError(detail));
    default:
        // Refused, closed, cut, unknown host, TLS handshake, proxy and other socket failures.
        return std::make_exception_ptr(ConnectionError(detail));
    }
}

struct HttpTransfer::Handle {
    CURL *easy = nullptr;
    curl_slist *headers = nullptr;

    // The easy handle goes first: libcurl does not copy the header list, so the list must outlive
    // the handle's use of it.
    ~Handle()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// One thread runs every transfer on one libcurl multi handle, so connections
// are reused across requests; others hand it work through its queue.
class TransferThread {
public:
    static TransferThread &instance()
    {
        static TransferThread thread;
        return thread;
    }

    void post(std::function<void(TransferThread &)> command)
    {
        {
            const std::lock_guard lock(m_lock);
            m_commands.push_back(std::move(command));
        }
        // Ends a running curl_multi_poll, or makes the next one return at once, so a command need
        // not sit out the poll's full second.
        curl_multi_wakeup(m_multi);
    }

    void add(const std::shared_ptr<HttpTransfer> &transfer)
    {
        // The map's shared pointer keeps the transfer alive while libcurl holds raw pointers to
        // it. A refused handle still reports an end, so the requester does not wait for its
        // deadline.
        if (curl_multi_add_handle(m_multi, transfer->m_handle->easy) == CURLM_OK)
            m_running.emplace(transfer.get(), transfer);
        else
            transfer->onEnd(CURLE_FAILED_INIT);
    }

    void remove(HttpTransfer *transfer)
    {
        const auto running = m_running.find(transfer);
        // Nothing is found when the transfer has already ended, which is usual: the fetcher also
        // calls stop() after a complete answer.
        if (running == m_running.end())
            return;
        curl_multi_remove_handle(m_multi, transfer->m_handle->easy);
        m_running.erase(running);
    }

    // Unpacks what waits; once nothing does, a running transfer reads on.
    void resume(HttpTransfer *transfer)
    {
        bool drained = false;
        {
            const std::lock_guard lock(transfer->m_lock);
            drained = transfer->unpack();
            // The body filled up again before the input ran out, so the next take() has to post
            // another resume.
            if (!drained)
                transfer->m_paused = true;
            transfer->endOnceUnpacked();
        }
        // Outside the lock, because unpausing may call onBody before it returns, and onBody takes
        // the same lock. A transfer that has ended may still have had bytes to unpack, but it has
        // no running handle to continue.
        if (drained && m_running.contains(transfer))
            curl_easy_pause(transfer->m_handle->easy, CURLPAUSE_CONT);
    }

    ~TransferThread()
    {
        // Set through a command so that m_quit is touched on the transfer thread alone. After the
        // join the handles can be detached from here, which has to precede cleaning up the multi
        // handle.
        post([](TransferThread &self) { self.m_quit = true; });
        m_thread.join();
        for (const auto &[transfer, kept] : m_running)
            curl_multi_remove_handle(m_multi, transfer->m_handle->easy);
        m_running.clear();
        curl_multi_cleanup(m_multi);
    }

private:
    TransferThread()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        // Started last, because run() uses the multi handle straight away.
        m_thread = std::thread([this] { run(); });
    }

    void run()
    {
        while (!m_quit) {
            std::vector<std::function<void(TransferThread &)>> commands;
            {
                const std::lock_guard lock(m_lock);
                // Swapped out so that other threads can post while the commands run. They run in
                // posting order, so a stop() finds its transfer already added.
                commands.swap(m_commands);
            }
            for (const auto &command : commands)
                command(*this);
            if (m_quit)
                break;
            int running = 0;
            // The header and body callbacks run inside this call, on this thread.
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                HttpTransfer *transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                // remove() drops the map's reference, which may be the last one, and onEnd still
                // needs the object.
                const std::shared_ptr<HttpTransfer> kept = transfer->shared_from_this();
                remove(transfer);
                transfer->onEnd(message->data.result);
            }
            // Waits up to a second, less when a socket, a libcurl timer or a wakeup calls.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM *m_multi = nullptr;
    std::thread m_thread;
    std::mutex m_lock;
    std::vector<std::function<void(TransferThread &)>> m_commands;
    // On the thread only.
    std::unordered_map<HttpTransfer *, std::shared_ptr<HttpTransfer>> m_running;
    bool m_quit = false;
};

HttpTransfer::HttpTransfer(Request request)
    : m_handle(std::make_unique<Handle>()), m_held(request.held), m_announce(std::move(request.announce))
{
    CURL *easy = curl_easy_init();
    m_handle->easy = easy;
    // libcurl copies the string, so the temporary may go after this line.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.toEncoded().constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    const bool secure = request.url.scheme() == QLatin1StringView("https");
    // A request that began on https may not be redirected to plain http; one that began on http
    // may go to either.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals, which would act on the whole process although transfers
    // run on their own thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    // The body comes as it was sent: a packed one is unpacked by its reader,
    // so that its cap counts it as it grows.
    bool namesAgent = false;
    for (const auto &[name, value] : request.headers) {
        namesAgent = namesAgent || name.compare("User-Agent", Qt::CaseInsensitive) == 0;
        m_handle->headers = curl_slist_append(m_handle->headers, (name + ": " + value).constData());
    }
    if (!namesAgent)
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_handle->headers);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // The plus turns the lambda into a plain function pointer, which a variadic call such as this
    // one needs.
    curl_easy_setopt(
        easy, CURLOPT_HEADERFUNCTION, +[](char *data, size_t, size_t size, void *self) {
            return static_cast<HttpTransfer *>(self)->onHeader(data, size);
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char *data, size_t, size_t size, void *self) {
            return static_cast<HttpTransfer *>(self)->onBody(data, size);
        });
}

HttpTransfer::~HttpTransfer() = default;

// The announcement can come on the transfer thread before this returns, so the receiver should
// pass it on to its own thread, as HttpFetcher does with a queued call.
std::shared_ptr<HttpTransfer> HttpTransfer::start(Request request)
{
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(request)));
    TransferThread::instance().post([transfer](TransferThread &thread) { thread.add(transfer); });
    return transfer;
}

Arrivals HttpTransfer::take()
{
    bool resume = false;
    Arrivals taken;
    {
        const std::lock_guard lock(m_lock);
        taken = std::exchange(m_arrivals, {});
        // Lets the next arrival announce itself again; without this the reader would hear of
        // nothing after its first take.
        m_announced = false;
        resume = std::exchange(m_paused, false);
    }
    if (resume) {
        TransferThread::instance().post(
            [self = shared_from_this()](TransferThread &thread) { thread.resume(self.get()); });
    }
    return taken;
}

void HttpTransfer::stop()
{
    {
        const std::lock_guard lock(m_lock);
        // Announcements are made under this lock, so none begins after stop() returns, although
        // the transfer itself is removed a little later.
        m_announce = nullptr;
    }
    TransferThread::instance().post([self = shared_from_this()](TransferThread &thread) { thread.remove(self.get()); });
}

size_t HttpTransfer::onHeader(const char *data, size_t size)
{
    const QByteArrayView line = QByteArrayView(data, qsizetype(size)).trimmed();
    const std::lock_guard lock(m_lock);
    // A status line starts a new head, and one transfer may bring several through interim answers
    // and redirects. In "HTTP/1.1 200 OK" the space is at 8, and the three characters after it
    // give 200; a line without a space gives 0, which is not reported.
    if (line.startsWith("HTTP/")) {
        const qsizetype space = line.indexOf(' ');
        m_head = {};
        m_head.status =
            space < 0 ? 0 : line.sliced(space + 1).first(std::min<qsizetype>(3, line.size() - space - 1)).toInt();
        m_headDone = false;
        m_hasLocation = false;
    } else if (line.isEmpty()) {
        // The end of a head: an interim one and one of a redirect followed tell nothing.
        if (m_head.status < 200 || isFollowedRedirect(m_head.status, m_hasLocation))
            return size;
        m_headDone = true;
        m_inflater = BodyInflater::forEncoding(m_head.contentEncoding);
        // Reported before the body arrives, so the fetcher can refuse a declared length past its
        // cap early.
        m_arrivals.head = m_head;
        announce();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        const QByteArrayView name = line.first(colon).trimmed();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (name.compare("Content-Encoding", Qt::CaseInsensitive) == 0)
            m_head.contentEncoding = value.toByteArray();
        else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            m_head.contentLength = lengthOf(value);
        else if (name.compare("Location", Qt::CaseInsensitive) == 0)
            m_hasLocation = !value.isEmpty();
    }
    return size;
}

size_t HttpTransfer::onBody(const char *data, size_t size)
{
    const std::lock_guard lock(m_lock);
    // The full size is returned for bytes that are dropped too, since libcurl takes a smaller
    // number for a write error and ends the transfer.
    if (!m_headDone || m_arrivals.badPacking)
        return size;  // the body of a redirect being followed, or of a broken packing
    if (m_inflater) {
        // Taken in whole; while more waits than may be held, nothing more is read.
        m_packed.append(data, qsizetype(size));
        if (!unpack()) {
            m_paused = true;
            // The piece is already in m_packed, so only further reading is paused.
            // CURL_WRITEFUNC_PAUSE would have libcurl deliver the same piece twice.
            curl_easy_pause(m_handle->easy, CURLPAUSE_RECV);
        }
        return size;
    }
    // Tested before appending, so a piece is kept or refused whole: one byte below the limit, the
    // next piece still goes in.
    if (m_arrivals.body.size() >= m_held) {
        m_paused = true;
        return CURL_WRITEFUNC_PAUSE;  // given again once reading goes on
    }
    m_arrivals.body.append(data, qsizetype(size));
    announce();
    return size;
}

// Returns false when the body is full while input or output still waits, true once nothing does or
// no unpacking is needed. The caller must hold m_lock. With 1 MiB held, a small packed piece that
// grows to 3 MiB comes out over several takes.
bool HttpTransfer::unpack()
{
    // A stopped inflater may still have output to give after its input is used up, so an empty
    // m_packed alone does not end the loop.
    while (m_inflater && !m_arrivals.badPacking && (!m_packed.isEmpty() || m_inflaterStopped)) {
        if (m_arrivals.body.size() >= m_held)
            return false;
        const std::optional<BodyInflater::Step> step = m_inflater->inflate(m_packed, [this](QByteArrayView piece) {
            m_arrivals.body.append(piece);
            return m_arrivals.body.size() < m_held;
        });
        if (step) {
            m_packed.remove(0, step->used);
            m_inflaterStopped = step->stopped;
        } else {
            m_arrivals.badPacking = true;
            // What waits is thrown away, so that endOnceUnpacked is not held up by bytes that
            // cannot be unpacked.
            m_packed.clear();
            m_inflaterStopped = false;
        }
        announce();
    }
    return true;
}

void HttpTransfer::onEnd(int code)
{
    const std::lock_guard lock(m_lock);
    // Kept aside until unpacking is through, which may take further resume() calls after libcurl
    // is done.
    m_endCode = code;
    endOnceUnpacked();
}

void HttpTransfer::endOnceUnpacked()
{
    if (!m_endCode || !m_packed.isEmpty() || m_inflaterStopped)
        return;
    // A whole transfer whose packed stream did not come to its end was cut.
    if (*m_endCode == CURLE_OK && m_inflater && m_inflater->cut())
        m_arrivals.badPacking = true;
    // Handed over once, with the last bytes or after them, so the reader does not see the end
    // before the whole body.
    m_arrivals.endCode = std::exchange(m_endCode, std::nullopt);
    announce();
}

// Ten pieces arriving before a take() cause one call. The callback runs under m_lock, so it must
// not call take() or stop() itself, as both wait for that lock.
void HttpTransfer::announce()
{
    if (m_announced || !m_announce)
        return;
    m_announced = true;
    m_announce();
}

}  // namespace tovik
