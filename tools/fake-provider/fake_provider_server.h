#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovik::fake {

// One Xtream Codes account with a generated catalogue.
struct ProviderOptions {
    std::string user = "user", password = "pass";
    int live = 40, movies = 60, series = 20, categories = 6;  // items and categories per mode
    uint32_t seed = 1;
    // Files served for the /live/, /movie/ and /series/ addresses: the file named like the requested
    // one when there is one (so HLS segments resolve), else the first file with the requested
    // extension. Empty = every playback address answers 404.
    std::string mediaDir = {};
    int playlistEntries = 1000;  // entries of "/playlist.m3u" when the request names no count
    // JSON lists answered in chunked transfer encoding, one chunk per entry, as panels stream them.
    bool streamEntries = false;
    // With streamEntries: lists are sent no faster than this many megabits a second (0 = no limit),
    // as over a slow line.
    int lineMbit = 0;
};

// `match`: "" = every request; text starting with "/" = every request whose path starts with it
// ("/player_api.php" = every API call, the login included); anything else = API calls with
// exactly that action.
struct Fault {
    std::string match;
    int status = 0;  // answer this HTTP status instead
    int delayMs = 0;  // wait before answering (a "silent server" = large delay; stop() ends the wait)
    bool held = false;  // wait before answering until releaseHeld() (or stop())
    bool cutBody = false;  // announce the full Content-Length, send half, close
    bool invalidJson = false;
    bool nonUtf8 = false;  // JSON body with invalid UTF-8 bytes
};

class FakeProviderServer {
public:
    explicit FakeProviderServer(ProviderOptions options = {});
    ~FakeProviderServer();  // stops
    FakeProviderServer(const FakeProviderServer &) = delete;
    FakeProviderServer &operator=(const FakeProviderServer &) = delete;

    bool start(uint16_t port = 0);  // binds 127.0.0.1; 0 = any free port; serves on a background thread
    void stop();
    uint16_t port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"

    // The first added fault that matches a request applies to it.
    void addFault(Fault fault);
    void clearFaults();
    // Lets every answer a `held` fault keeps waiting go on.
    void releaseHeld();

    // Serve exactly this body for one action ("" = the login call without action), whatever the
    // credentials; faults still apply on top.
    void setActionBody(const std::string &action, std::string body, int status = 200,
                       std::string contentType = "application/json");

    // Serve exactly this body for one path (a guide file of a given size, an empty events list),
    // whatever the query; faults still apply on top.
    void setPathBody(const std::string &path, std::string body, int status = 200,
                     std::string contentType = "text/plain; charset=UTF-8");

    // "/..." counts requests whose path starts with it ("/" counts all); anything else counts
    // player_api requests with exactly that action ("" = login calls). Thread-safe.
    int requestCount(const std::string &actionOrPathPrefix) const;

    const ProviderOptions &options() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace tovik::fake
