// Development server that speaks the Xtream Codes player interface for one generated account.

#include "fake_provider_server.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Runs for --help and again after a bad option. The text goes to stdout in both cases, while the
// line that names the bad option goes to stderr.
void printUsage()
{
    std::puts("Usage: tovik-fake-provider [options]\n"
              "  --port N              listen on 127.0.0.1:N (default 0 = any free port)\n"
              "  --user NAME           account user name (default user)\n"
              "  --password TEXT       account password (default pass)\n"
              "  --live N              live channels (default 40)\n"
              "  --movies N            films (default 60)\n"
              "  --series N            series (default 20)\n"
              "  --categories N        categories per catalogue (default 6)\n"
              "  --seed N              catalogue seed (default 1)\n"
              "  --media DIR           files served for the playback addresses\n"
              "  --playlist-entries N  entries of /playlist.m3u (default 1000; ?entries=N overrides)\n"
              "  --stream-entries      send JSON lists chunked, one chunk per entry\n"
              "  --line-mbit N         with --stream-entries, send lists at most N Mbit/s\n"
              "  --fault-match ACTION  apply the faults below only to this action, or to paths starting with /...\n"
              "  --fault-status N      answer with HTTP status N\n"
              "  --fault-delay MS      wait MS milliseconds before answering\n"
              "  --fault-cut           send half the announced body, then close\n"
              "  --fault-invalid-json  send an HTML page in place of JSON\n"
              "  --fault-non-utf8      send JSON with invalid UTF-8 bytes");
}

// Accepts the text only when the whole of it is one number that fits T. With the uint16_t port,
// "8080" passes, while "80x" leaves characters over, "70000" is out of range and "" holds no
// digits, so these three return false. std::from_chars leaves `out` untouched when it reports an
// error.
template <typename T> bool parseNumber(const char *text, T &out)
{
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    return error == std::errc() && end == view.data() + view.size();
}

}  // namespace

// Reads the options, blocks the stop signals, starts the server, then sleeps until SIGINT or
// SIGTERM. Exit codes: 0 after --help or a normal stop, 1 when the port cannot be opened, 2 for a
// bad option.
int main(int argc, char **argv)
{
    tovik::fake::ProviderOptions options;
    tovik::fake::Fault fault;
    // Set by the options that cause a fault. --fault-match leaves it alone because it only narrows
    // a fault, so given by itself it adds none.
    bool anyFault = false;
    uint16_t port = 0;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Null when the option is the last argument. The options without a value are therefore
        // tested first, and the `!value` branch stands before every branch that reads it.
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        bool takesValue = true;
        if (arg == "--help" || arg == "-h") {
            printUsage();
            return 0;
        } else if (arg == "--fault-cut") {
            // One Fault collects all the --fault-* options, so several of them on one command line
            // combine into a single rule instead of replacing each other.
            fault.cutBody = anyFault = true;
            takesValue = false;
        } else if (arg == "--stream-entries") {
            options.streamEntries = true;
            takesValue = false;
        } else if (arg == "--fault-invalid-json") {
            fault.invalidJson = anyFault = true;
            takesValue = false;
        } else if (arg == "--fault-non-utf8") {
            fault.nonUtf8 = anyFault = true;
            takesValue = false;
        } else if (!value) {
            ok = false;
        } else if (arg == "--port") {
            ok = parseNumber(value, port);
        } else if (arg == "--user") {
            options.user = value;
        } else if (arg == "--password") {
            options.password = value;
        } else if (arg == "--live") {
            ok = parseNumber(value, options.live);
        } else if (arg == "--movies") {
            ok = parseNumber(value, options.movies);
        } else if (arg == "--series") {
            ok = parseNumber(value, options.series);
        } else if (arg == "--categories") {
            ok = parseNumber(value, options.categories);
        } else if (arg == "--seed") {
            ok = parseNumber(value, options.seed);
        } else if (arg == "--media") {
            options.mediaDir = value;
        } else if (arg == "--playlist-entries") {
            ok = parseNumber(value, options.playlistEntries);
        } else if (arg == "--line-mbit") {
            // The number is parsed before the range test, since lineMbit holds the new value only
            // after a successful parse. "-5" parses but is still refused.
            ok = parseNumber(value, options.lineMbit) && options.lineMbit >= 0;
        } else if (arg == "--fault-match") {
            fault.match = value;
        } else if (arg == "--fault-status") {
            ok = parseNumber(value, fault.status);
            anyFault = true;
        } else if (arg == "--fault-delay") {
            ok = parseNumber(value, fault.delayMs);
            anyFault = true;
        } else {
            ok = false;
        }
        // This test comes before the value is skipped, so argv[i] is still the option itself and
        // the message names "--port", not the text after it.
        if (!ok) {
            std::fprintf(stderr, "tovik-fake-provider: bad or incomplete option %s\n", argv[i]);
            printUsage();
            return 2;
        }
        // Steps over the value just used. For "--live 5 --fault-cut" the index moves from "--live"
        // past "5", and the loop's own ++i reaches "--fault-cut".
        if (takesValue)
            ++i;
    }

    // Block the stop signals before the server threads start, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. A stop signal that arrives while the server is still starting
    // stays pending and is picked up by sigwait later, so it is not lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    tovik::fake::FakeProviderServer server(options);
    // The fault is added before start, so it already applies to the first request.
    if (anyFault)
        server.addFault(fault);
    if (!server.start(port)) {
        std::fprintf(stderr, "tovik-fake-provider: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    // Printed only after start has succeeded, because with port 0 the real port is not known
    // earlier. The flush matters when stdout is a pipe or a file: the line would otherwise sit in
    // the buffer while the process waits, and a script reading the address would hang.
    std::printf("%s\n", server.baseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    // sigwait needs the signals blocked in this thread, which the mask above ensures. It takes the
    // signal without running a handler, so stop runs as ordinary code on the main thread.
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
