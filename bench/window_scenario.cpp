#include "scenarios.h"
#include "window_programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace tovik::bench {

namespace {

constexpr int kWaitMs = 240'000;  // a window over a large catalogue loads it first

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

QJsonObject windowProgramLine(const QString &program, const QStringList &args, const QString &cache, const char *key,
                              const QString &dataHome)
{
    const QTemporaryDir fresh;
    if (!fresh.isValid())
        throw BenchError("cannot make a temporary folder");
    const QDir home(dataHome.isEmpty() ? fresh.path() : dataHome);
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("XDG_DATA_HOME=") && !text.starts_with("XDG_CONFIG_HOME=")
            && !text.starts_with("XDG_CACHE_HOME=") && !text.starts_with("TOVIK_BENCH_SPAWNED_NS="))
            env.emplace_back(text);
    }
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        env.push_back(std::string(name) + '=' + folder.toStdString());
    }
    env.push_back("XDG_CACHE_HOME=" + cache.toStdString());
    std::vector<std::string> argv{program.toStdString()};
    for (const QString &arg : args)
        argv.push_back(arg.toStdString());

    int out[2];
    if (::pipe(out) != 0)
        throw BenchError("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    std::vector<char *> argp;
    for (std::string &arg : argv)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);  // the time of the spawn
    envp.push_back(nullptr);
    // The clock is read last, just before the process is made.
    std::string spawnedAt = "TOVIK_BENCH_SPAWNED_NS=" + std::to_string(steadyNs());
    envp[envp.size() - 2] = spawnedAt.data();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw BenchError("cannot start " + argv[0]);
    }

    QByteArray text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) == 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, got);
        // A helper the program started may hold the pipe open after the program ended.
        if (text.contains(key) && text.endsWith('\n'))
            break;
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);

    const QList<QByteArray> lines = text.trimmed().split('\n');
    const QJsonObject line = QJsonDocument::fromJson(lines.constLast()).object();
    if (!line.contains(QLatin1String(key)))
        throw BenchError(argv[0] + " gave no figures (is there a display?)");
    return line;
}

namespace {

struct Frame {
    double ms = 0;
    int width = 0;
    int height = 0;
};

// One fresh process of `program`, with its data and settings in a folder of its own (a first
// start) and its caches in `cache`; the steady clock's time just before the spawn goes to the
// watch linked into the program.
Frame firstFrameOf(const QString &program, const QStringList &args, const QString &cache)
{
    const QJsonObject line = windowProgramLine(program, args, cache, "first_frame_ms");
    return {line.value(QLatin1String("first_frame_ms")).toDouble(), line.value(QLatin1String("width")).toInt(),
            line.value(QLatin1String("height")).toInt()};
}

}  // namespace

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Measurement firstFrame(const QStringList &args)
{
    const int runs = positiveCount(args.at(0));
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1String("/window/");
    const QString appProgram = folder + QLatin1String("tovik-bench-app-window");
    const QString bareProgram = folder + QLatin1String("tovik-bench-bare-window");
    // The shader caches (the GL driver's and Qt's) are filled once by a run of each that is not
    // counted, as any start after the first finds them; on a software GL driver compiling the
    // shaders would otherwise take most of the time.
    const QTemporaryDir cache;
    if (!cache.isValid())
        throw BenchError("cannot make a temporary folder");
    const Frame size = firstFrameOf(appProgram, {}, cache.path());
    const QStringList sized{QString::number(size.width), QString::number(size.height)};
    firstFrameOf(bareProgram, sized, cache.path());
    std::vector<double> app;
    std::vector<double> bare;
    // Taken in turns, so a passing load on the machine falls on both alike.
    for (int run = 0; run < runs; ++run) {
        app.push_back(firstFrameOf(appProgram, {}, cache.path()).ms);
        const Frame plain = firstFrameOf(bareProgram, sized, cache.path());
        if (plain.width != size.width || plain.height != size.height)
            throw BenchError("the bare window did not take the application window's size");
        bare.push_back(plain.ms);
    }
    return Measurement{0,
                       median(app),
                       {{"bare_ms", median(bare)},
                        {"best_ms", *std::min_element(app.begin(), app.end())},
                        {"bare_best_ms", *std::min_element(bare.begin(), bare.end())},
                        {"width", double(size.width)},
                        {"height", double(size.height)},
                        {"runs", double(runs)}}};
}

}  // namespace tovik::bench
