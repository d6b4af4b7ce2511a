#include "fake_provider_server.h"

#include "answer.h"
#include "fake_catalogue.h"
#include "faults.h"
#include "media_library.h"
#include "player_api.h"
#include "provider_routes.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace tovik::fake {

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr int kWorkerThreads = 32;  // a delayed answer holds its worker for the whole delay

// Hands the answer to httplib as a sized content provider, which gives Range support for both
// bodies and files; with `cut` it stops after half the announced length and drops the connection.
void sendAnswer(const Answer &answer, bool cut, httplib::Response &response)
{
    // Left unset, httplib answers 206 itself when it applies a Range.
    response.status = answer.status == 200 ? -1 : answer.status;
    const uint64_t total = answer.size();
    if (!answer.body)
        response.set_header("Accept-Ranges", "bytes");
    if (total == 0) {
        response.set_content("", answer.contentType);
        return;
    }
    const uint64_t limit = cut ? total / 2 : total;
    auto file = answer.body ? nullptr : std::make_shared<std::ifstream>(answer.filePath, std::ios::binary);
    response.set_content_provider(
        total, answer.contentType,
        [body = answer.body, file, limit, total](size_t offset, size_t length, httplib::DataSink &sink) {
            if (offset >= limit)
                return false;
            const size_t n = std::min<uint64_t>({length, limit - offset, kChunk});
            if (body) {
                if (!sink.write(body->data() + offset, n))
                    return false;
            } else {
                std::vector<char> buffer(n);
                file->seekg(static_cast<std::streamoff>(offset));
                if (!file->read(buffer.data(), static_cast<std::streamsize>(n)) || !sink.write(buffer.data(), n))
                    return false;
            }
            // A cut answer fails once its half is out, which makes httplib drop the connection.
            return offset + n < limit || limit == total;
        });
}

// Where each element of a JSON array starts, after the "[" and after each comma between
// elements, and the size of the text as the last end.
std::vector<size_t> elementStarts(const std::string &json)
{
    std::vector<size_t> starts{0};
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',' && depth == 1) {
            starts.push_back(i + 1);
        }
    }
    starts.push_back(json.size());
    return starts;
}

// A JSON list in chunked transfer encoding, one chunk per element, unpacked, as a panel
// writes each entry as it goes. (With the charset named, httplib does not pack it.)
void streamEntries(const Answer &answer, int lineMbit, httplib::Response &response)
{
    response.status = answer.status;
    auto starts = std::make_shared<const std::vector<size_t>>(elementStarts(*answer.body));
    const auto began = std::chrono::steady_clock::now();
    response.set_chunked_content_provider(
        answer.contentType + "; charset=UTF-8",
        [body = answer.body, starts, lineMbit, began, next = size_t(0)](size_t, httplib::DataSink &sink) mutable {
            // A few hundred elements a call, each written as its own chunk.
            for (int written = 0; written < 256 && next + 1 < starts->size(); ++written, ++next) {
                if (!sink.write(body->data() + (*starts)[next], (*starts)[next + 1] - (*starts)[next]))
                    return false;
            }
            if (lineMbit > 0) {
                // Sent bits over the line's rate is when these bytes would have arrived.
                const auto due = std::chrono::microseconds(int64_t((*starts)[next]) * 8 / lineMbit);
                std::this_thread::sleep_until(began + due);
            }
            if (next + 1 == starts->size())
                sink.done();
            return true;
        });
}

}  // namespace

struct FakeProviderServer::Impl {
    explicit Impl(ProviderOptions o) : options(std::move(o)), media(options.mediaDir) {}

    std::optional<Fault> faultFor(const RequestKey &key) const
    {
        std::lock_guard lock(mutex);
        for (const Fault &fault : faults) {
            if (faultMatches(fault, key))
                return fault;
        }
        return std::nullopt;
    }

    void record(const RequestKey &key)
    {
        std::lock_guard lock(mutex);
        requests.push_back(key);
    }

    // Waits the fault's delay; stop() ends the wait early so a "silent" server never blocks shutdown.
    void delay(int ms)
    {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // Waits until releaseHeld() is called after the request came, or stop().
    void hold()
    {
        std::unique_lock lock(mutex);
        const uint64_t seen = releases;
        wake.wait(lock, [&] { return stopping || releases != seen; });
    }

    httplib::Server::HandlerResponse handle(const httplib::Request &request, httplib::Response &response)
    {
        const RequestKey key{request.path, request.path == "/player_api.php", request.get_param_value("action")};
        record(key);
        const std::optional<Fault> fault = faultFor(key);
        if (fault && fault->delayMs > 0)
            delay(fault->delayMs);
        if (fault && fault->held)
            hold();
        Answer answer;
        if (!pathBodies.find(request.path, answer))
            answer = routes->answer(request);
        if (fault)
            applyFault(*fault, answer);
        if (options.streamEntries && !fault && answer.body && answer.body->starts_with('['))
            streamEntries(answer, options.lineMbit, response);
        else
            sendAnswer(answer, fault && fault->cutBody, response);
        return httplib::Server::HandlerResponse::Handled;
    }

    const ProviderOptions options;
    MediaLibrary media;
    ActionOverrides overrides;
    ActionOverrides pathBodies;  // keyed by path

    mutable std::mutex mutex;  // guards faults, requests, stopping, releases
    std::condition_variable wake;
    std::vector<Fault> faults;
    std::vector<RequestKey> requests;
    bool stopping = false;
    uint64_t releases = 0;  // calls of releaseHeld()

    uint16_t port = 0;
    std::unique_ptr<FakeCatalogue> catalogue;
    std::unique_ptr<PlayerApi> api;
    std::unique_ptr<ProviderRoutes> routes;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

FakeProviderServer::FakeProviderServer(ProviderOptions options) : d(std::make_unique<Impl>(std::move(options))) {}

FakeProviderServer::~FakeProviderServer()
{
    stop();
}

bool FakeProviderServer::start(uint16_t port)
{
    if (d->server)
        return false;
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // One request per connection ("Connection: close"): an idle kept-alive connection would hold
    // stop() for the whole keep-alive time.
    server->set_keep_alive_max_count(1);
    const int bound =
        port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        return false;

    d->port = static_cast<uint16_t>(bound);
    d->catalogue = std::make_unique<FakeCatalogue>(d->options, baseUrl());
    d->api = std::make_unique<PlayerApi>(d->options, *d->catalogue, d->overrides, d->port);
    d->routes = std::make_unique<ProviderRoutes>(d->options, *d->api, d->media);
    server->set_pre_routing_handler([impl = d.get()](const httplib::Request &request, httplib::Response &response) {
        return impl->handle(request, response);
    });
    {
        std::lock_guard lock(d->mutex);
        d->stopping = false;
    }
    d->server = std::move(server);
    d->thread = std::thread([server = d->server.get()] { server->listen_after_bind(); });
    // stop() is only effective once the accept loop runs.
    while (!d->server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void FakeProviderServer::stop()
{
    if (!d->server)
        return;
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->server->stop();
    d->thread.join();
    d->server.reset();
    d->port = 0;
}

uint16_t FakeProviderServer::port() const
{
    return d->port;
}

std::string FakeProviderServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(d->port);
}

void FakeProviderServer::addFault(Fault fault)
{
    std::lock_guard lock(d->mutex);
    d->faults.push_back(std::move(fault));
}

void FakeProviderServer::clearFaults()
{
    std::lock_guard lock(d->mutex);
    d->faults.clear();
}

void FakeProviderServer::releaseHeld()
{
    {
        std::lock_guard lock(d->mutex);
        ++d->releases;
    }
    d->wake.notify_all();
}

void FakeProviderServer::setActionBody(const std::string &action, std::string body, int status, std::string contentType)
{
    Answer answer = Answer::json(std::move(body), status);
    answer.contentType = std::move(contentType);
    d->overrides.set(action, std::move(answer));
}

void FakeProviderServer::setPathBody(const std::string &path, std::string body, int status, std::string contentType)
{
    d->pathBodies.set(path, Answer::text(status, std::move(body), std::move(contentType)));
}

int FakeProviderServer::requestCount(const std::string &actionOrPathPrefix) const
{
    std::lock_guard lock(d->mutex);
    return static_cast<int>(std::count_if(d->requests.begin(), d->requests.end(),
                                          [&](const RequestKey &key) { return keyMatches(actionOrPathPrefix, key); }));
}

const ProviderOptions &FakeProviderServer::options() const
{
    return d->options;
}

}  // namespace tovik::fake
