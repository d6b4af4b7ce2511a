#include "scenarios.h"

#include "core/settings_service.h"
#include "data/catalog_disk_cache.h"
#include "data/catalog_repository.h"
#include "data/uri_component.h"
#include "data/xtream_client.h"
#include "data/xtream_parsing.h"
#include "data/xtream_urls.h"
#include "fake_catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tovik::bench {

namespace {

Profile benchProfile(const QString &server, const QString &user, const QString &password)
{
    Profile profile;
    profile.id = QStringLiteral("bench");
    profile.name = QStringLiteral("bench");
    profile.server = server;
    profile.username = user;
    profile.password = password;
    return profile;
}

// N films as the provider's answer shape gives them, read by the client's own parser.
CatalogSection generatedFilms(const Profile &profile, int count)
{
    fake::ProviderOptions options;
    options.movies = count;
    fake::FakeCatalogue catalogue(options, profile.server.toStdString());
    const auto categoriesJson = catalogue.categoriesJson(fake::CatalogueMode::Movies);
    const auto streamsJson = catalogue.streamsJson(fake::CatalogueMode::Movies);

    const SettingsService settings;
    const StreamJob job{CatalogMode::movies,
                        playbackPrefix(profile.server, CatalogType::movie, profile.username, profile.password),
                        settings.liveStreamFormat(), settings.movieContainerFormat()};
    QList<CatalogItemPtr> items = parseStreamsAnswer(QByteArray::fromStdString(*streamsJson), job);
    const QList<Category> categories = parseCategoriesAnswer(QByteArray::fromStdString(*categoriesJson));
    return CatalogSection{countedCategories(categories, items), std::move(items)};
}

// The cache lives in the app-support folder under the data home; the bench
// points that at its own folder so it never touches a real profile.
void useDataHome(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw BenchError("cannot create " + folder.toStdString());
    qputenv("XDG_DATA_HOME", QDir(folder).absolutePath().toLocal8Bit());
}

}  // namespace

Measurement xtreamLoad(const QStringList &args)
{
    const std::optional<CatalogMode> mode = catalogModeFromName(args.at(3));
    if (!mode)
        throw BenchError("mode is live, movies or series");
    SettingsService settings;
    XtreamClient client(settings);
    const Profile profile = benchProfile(args.at(0), args.at(1), args.at(2));

    Stopwatch clock;
    const CatalogSection section = waitFor(client.fetchKind(profile, *mode));
    return Measurement{section.items.size(), clock.elapsedMs(), {}};
}

Measurement cacheWrite(const QStringList &args)
{
    useDataHome(args.at(0));
    const SettingsService settings;
    const CatalogDiskCache cache(settings);
    const Profile profile =
        benchProfile(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("user"), QStringLiteral("pass"));
    const CatalogSection section = generatedFilms(profile, positiveCount(args.at(1)));

    resetPeakRss();
    const double before = residentMib();
    Stopwatch clock;
    waitFor(cache.saveSection(profile, CatalogMode::movies, section));
    const double ms = clock.elapsedMs();
    return Measurement{section.items.size(), ms, {{"write_peak_mib", peakRssMib() - before}}};
}

Measurement cacheRead(const QStringList &args)
{
    useDataHome(args.at(0));
    const SettingsService settings;
    const CatalogDiskCache cache(settings);
    const Profile profile = benchProfile({}, QStringLiteral("user"), QStringLiteral("pass"));

    Stopwatch clock;
    const std::optional<CachedSection> cached = waitFor(cache.readSection(profile, CatalogMode::movies));
    const double ms = clock.elapsedMs();
    if (!cached)
        throw BenchError("no readable cache file; run cache-write first");
    return Measurement{cached->section.items.size(), ms, {}};
}

Measurement accountLoad(const QStringList &args)
{
    const QTemporaryDir home;
    useDataHome(home.path());
    SettingsService settings;
    const RepositoryServices services{.settings = &settings};
    Profile profile = benchProfile(args.at(0), args.at(1), args.at(2));
    profile.kind = ProfileKind::xtream;
    CatalogRepository repository(profile, services);

    Stopwatch clock;
    const CatalogSection section = waitFor(repository.loadSection(CatalogMode::movies, true));
    const double ms = clock.elapsedMs();
    repository.disposeRepository();
    if (!QFileInfo::exists(cacheFilePath(profile.id, CatalogMode::movies)))
        throw BenchError("the load wrote no cache file");
    return Measurement{section.items.size(), ms, {}};
}

}  // namespace tovik::bench
