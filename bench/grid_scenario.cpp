#include "scenarios.h"

#ifdef TOVIK_BENCH_HAS_GRID

#include "core/clock.h"
#include "core/parental_lock.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/settings_service.h"
#include "data/catalog_disk_cache.h"
#include "data/catalog_repository.h"
#include "data/http_fetcher.h"
#include "data/parental_filter.h"
#include "fake_provider_server.h"
#include "screens/catalog_screen_state.h"

#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

namespace tovik::bench {

namespace {

// The grid keeps no secrets; the user data it reads lives in the preferences.
class NoSecrets : public SecureStore {
public:
    SecureRead read(const QString &) override { return {}; }
    bool write(const QString &, const QString &) override { return true; }
    bool remove(const QString &) override { return true; }
};

// The settings, filter and preferences of a grid, in a data home of its own.
struct GridHome {
    QTemporaryDir folder;
    PreferencesStore preferences{folder.filePath(QStringLiteral("prefs.json"))};
    NoSecrets secrets;
    SettingsService settings;
    ParentalLock lock;
    ParentalFilter filter{settings, lock};

    GridHome()
    {
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        preferences.load();
        settings.loadSettings(preferences, secrets);
    }

    Profile profile() const
    {
        Profile profile;
        profile.id = QStringLiteral("bench");
        profile.name = QStringLiteral("bench");
        return profile;
    }

    CatalogServices services()
    {
        return {settings, filter, Clock::system(), UserDataStore(preferences, secrets, settings)};
    }
};

template <typename Step> double timed(Step step)
{
    Stopwatch clock;
    step();
    return clock.elapsedMs();
}

// COUNT films, every title its own: "Film <n> <word>", in several scripts.
CatalogSection distinctFilms(int count)
{
    static const std::array<QString, 8> words{QStringLiteral("Gece Yarısı"), QStringLiteral("Çocuklar"),
                                              QStringLiteral("Été indien"),  QStringLiteral("Последний день"),
                                              QStringLiteral("الطريق"),      QStringLiteral("Road Home"),
                                              QStringLiteral("İstanbul"),    QStringLiteral("Zwölf Uhr")};
    QList<CatalogItemFields> fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i) {
        CatalogItemFields film;
        film.id = QString::number(i + 1);
        film.streamId = film.id;
        film.name = QStringLiteral("Film %1 %2").arg(i + 1).arg(words[size_t(i) % words.size()]);
        film.type = CatalogType::movie;
        film.mode = CatalogMode::movies;
        film.number = i + 1;
        film.logo = QStringLiteral("http://127.0.0.1/images/poster/%1.png").arg(i + 1);
        film.categoryId = QString::number(i % 12 + 1);
        film.added = 1600000000 + qint64(i) * 37 % 100000000;
        fields.append(film);
    }
    QList<Category> categories;
    for (int c = 1; c <= 12; ++c)
        categories.append(Category{QString::number(c), QStringLiteral("Category %1").arg(c)});
    QList<CatalogItemPtr> items = makeItems(fields);
    return CatalogSection{countedCategories(categories, items), std::move(items)};
}

// What this thread has run, in ms: on a shared machine a key's own work, apart
// from the time other processes held the processor.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest time the event loop did not turn while it runs, and what the
// thread itself ran in that time (on a shared machine the rest is other
// processes holding the processor): a timer that fires on every turn sees each gap.
class StallMeter {
public:
    StallMeter()
    {
        m_heartbeat.setInterval(0);
        QObject::connect(&m_heartbeat, &QTimer::timeout, [this] { turn(); });
        m_heartbeat.start();
    }
    // The time since the last turn counts too: work done outside the loop stalls it as well.
    double longestMs()
    {
        turn();
        return m_longest;
    }
    double longestCpuMs() const { return m_longestCpu; }

private:
    void turn()
    {
        const auto now = std::chrono::steady_clock::now();
        const double cpu = threadCpuMs();
        const double gap = std::chrono::duration<double, std::milli>(now - m_lastTurn).count();
        if (gap > m_longest) {
            m_longest = gap;
            m_longestCpu = cpu - m_lastCpu;
        }
        m_lastTurn = now;
        m_lastCpu = cpu;
    }

    QTimer m_heartbeat;
    std::chrono::steady_clock::time_point m_lastTurn = std::chrono::steady_clock::now();
    double m_lastCpu = threadCpuMs();
    double m_longest = 0;
    double m_longestCpu = 0;
};

// A film whose name, address and plot are each `bytes` long.
std::string hostileFilm(int id, size_t bytes)
{
    const std::string text(bytes, 'x');
    std::string film = "{\"stream_id\":";
    film.append(std::to_string(id)).append(",\"name\":\"").append(text);
    film.append("\",\"stream_icon\":\"http://h/").append(text).append("\",\"plot\":\"").append(text);
    return film.append("\",\"category_id\":\"1\",\"container_extension\":\"mp4\"}");
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    const qsizetype half = times.size() / 2;
    return times.size() % 2 ? times.at(half) : (times.at(half - 1) + times.at(half)) / 2;
}

}  // namespace

Measurement catalogGrid(const QStringList &args)
{
    fake::ProviderOptions options;
    options.movies = int(positiveCount(args.at(0)));
    options.categories = 12;
    fake::FakeProviderServer server(options);
    if (!server.start())
        throw BenchError("the fake provider did not start");
    GridHome home;
    SettingsService &settings = home.settings;
    ParentalFilter &filter = home.filter;

    Profile profile = home.profile();
    profile.server = QString::fromStdString(server.baseUrl());
    profile.username = QString::fromStdString(options.user);
    profile.password = QString::fromStdString(options.password);
    RepositoryServices services;
    services.settings = &settings;
    services.filter = &filter;
    CatalogRepository repository(profile, services);
    const CatalogSection section = waitFor(repository.loadSection(CatalogMode::movies));
    const QString category = section.categories.at(3).id;
    const QString query = section.items.at(0)->name().section(u' ', -1).left(4);

    CatalogScreenState grid(home.services());
    grid.setRepository(&repository);
    Stopwatch total;
    const double index = timed([&] { grid.start(); });
    const double byCategory = timed([&] { grid.chooseCategory(category); });
    // One step per key typed.
    const double typing = timed([&] {
        for (qsizetype length = 1; length <= query.size(); ++length)
            grid.setQuery(query.left(length));
    });
    const double sortShown = timed([&] { grid.changeSort(int(SortOrder::nameAsc)); });
    grid.setQuery(QString());
    grid.chooseCategory(QStringLiteral("all"));
    const double sortAll = timed([&] { grid.changeSort(int(SortOrder::addedDesc)); });
    const double ms = total.elapsedMs();
    repository.disposeRepository();
    return Measurement{section.items.size(),
                       ms,
                       {{"index_ms", index},
                        {"category_ms", byCategory},
                        {"typing_ms", typing},
                        {"sort_shown_ms", sortShown},
                        {"sort_all_ms", sortAll},
                        {"rows", double(grid.grid()->rowCount())}}};
}

Measurement catalogTyping(const QStringList &args)
{
    const int count = positiveCount(args.at(0));
    GridHome home;
    SettingsService &settings = home.settings;

    Profile profile = home.profile();
    profile.kind = ProfileKind::xtream;
    profile.server = QStringLiteral("http://127.0.0.1:9");
    profile.username = QStringLiteral("user");
    profile.password = QStringLiteral("pass");
    // A fresh cache file answers the load, so the films come without a server.
    waitFor(CatalogDiskCache(settings).saveSection(profile, CatalogMode::movies, distinctFilms(count)));
    RepositoryServices services;
    services.settings = &settings;
    services.filter = &home.filter;
    CatalogRepository repository(profile, services);
    const qint64 items = waitFor(repository.loadSection(CatalogMode::movies)).items.size();

    CatalogScreenState grid(home.services());
    grid.setRepository(&repository);
    grid.start();

    // Each key in its own turn of the event loop, as typing gives them: the
    // query typed, then erased. A timer that fires on every turn sees the
    // longest time the loop did not turn.
    const QString query = QStringLiteral("film 1234");
    QStringList texts;
    for (qsizetype length = 1; length <= query.size(); ++length)
        texts.append(query.left(length));
    for (qsizetype length = query.size() - 1; length >= 0; --length)
        texts.append(query.left(length));

    QList<double> perKey;
    QList<double> cpuPerKey;
    double longestStall = 0;
    Stopwatch total;
    {
        QEventLoop loop;
        StallMeter stalls;
        qsizetype next = 0;
        QTimer keys;
        keys.setInterval(1);
        QObject::connect(&keys, &QTimer::timeout, [&] {
            if (next == texts.size()) {
                loop.quit();
                return;
            }
            Stopwatch clock;
            const double cpu = threadCpuMs();
            grid.setQuery(texts.at(next++));
            perKey.append(clock.elapsedMs());
            cpuPerKey.append(threadCpuMs() - cpu);
        });
        keys.start();
        loop.exec();
        longestStall = stalls.longestMs();
    }
    const double ms = total.elapsedMs();
    repository.disposeRepository();
    return Measurement{items,
                       ms,
                       {{"keys", double(perKey.size())},
                        {"median_key_ms", median(perKey)},
                        {"worst_key_ms", *std::max_element(perKey.cbegin(), perKey.cend())},
                        {"median_key_cpu_ms", median(cpuPerKey)},
                        {"worst_key_cpu_ms", *std::max_element(cpuPerKey.cbegin(), cpuPerKey.cend())},
                        {"longest_stall_ms", longestStall}}};
}

Measurement loadingStall(const QStringList &args)
{
    const bool hostile = args.at(0) == QLatin1StringView("hostile");
    if (!hostile && args.at(0) != QLatin1StringView("films"))
        throw BenchError("the answer is films or hostile");
    fake::ProviderOptions options;
    options.movies = hostile ? 1 : 150'000;
    options.categories = 12;
    options.streamEntries = true;
    fake::FakeProviderServer server(options);
    if (hostile) {
        // 25 films of 4 MiB names, addresses and plots: an answer just under the cap.
        std::string films = "[";
        for (int id = 1; id <= 25; ++id)
            films.append(id > 1 ? "," : "").append(hostileFilm(id, 4 << 20));
        server.setActionBody("get_vod_streams", films.append("]"));
    }
    if (!server.start())
        throw BenchError("the fake provider did not start");
    GridHome home;
    Profile profile = home.profile();
    profile.kind = ProfileKind::xtream;
    profile.server = QString::fromStdString(server.baseUrl());
    profile.username = QString::fromStdString(options.user);
    profile.password = QString::fromStdString(options.password);
    RepositoryServices services;
    services.settings = &home.settings;
    services.filter = &home.filter;
    // The provider makes its answer once, before anything is timed.
    HttpFetcher warmUp;
    waitFor(warmUp.get({.url = QUrl(profile.server
                                    + QStringLiteral("/player_api.php?username=user&password=pass"
                                                     "&action=get_vod_streams")),
                        .deadline = std::chrono::minutes(2),
                        .bodyChunk = [](const QByteArray &) {}}));
    CatalogRepository repository(profile, services);
    CatalogScreenState grid(home.services());
    grid.setRepository(&repository);

    // From the request to the films shown in the grid, the load from the
    // provider even when a fresh cache file is there.
    Stopwatch clock;
    double loadStall = 0;
    double loadStallCpu = 0;
    qint64 items = 0;
    {
        StallMeter stalls;
        items = waitFor(repository.loadSection(CatalogMode::movies, true)).items.size();
        loadStall = stalls.longestMs();
        loadStallCpu = stalls.longestCpuMs();
    }
    const Stopwatch shown;
    grid.start();
    const double showMs = shown.elapsedMs();
    const double ms = clock.elapsedMs();
    repository.disposeRepository();
    return Measurement{items,
                       ms,
                       {{"longest_stall_ms", std::max(loadStall, showMs)},
                        {"load_stall_ms", loadStall},
                        {"load_stall_cpu_ms", loadStallCpu},
                        {"show_ms", showMs}}};
}

}  // namespace tovik::bench

#endif
