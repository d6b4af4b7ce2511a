#include "scenarios.h"

#ifdef TOVIK_BENCH_HAS_GRID

#include "core/clock.h"
#include "core/parental_lock.h"
#include "core/preferences_store.h"
#include "core/secure_store.h"
#include "core/settings_service.h"
#include "data/catalog_repository.h"
#include "data/parental_filter.h"
#include "fake_provider_server.h"
#include "screens/catalog_screen_state.h"

#include <QTemporaryDir>

namespace tovik::bench {

namespace {

// The grid keeps no secrets; the user data it reads lives in the preferences.
class NoSecrets : public SecureStore {
public:
    SecureRead read(const QString &) override { return {}; }
    bool write(const QString &, const QString &) override { return true; }
    bool remove(const QString &) override { return true; }
};

template <typename Step> double timed(Step step)
{
    Stopwatch clock;
    step();
    return clock.elapsedMs();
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
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    PreferencesStore preferences(home.filePath(QStringLiteral("prefs.json")));
    preferences.load();
    NoSecrets secrets;
    SettingsService settings;
    settings.loadSettings(preferences, secrets);
    ParentalLock lock;
    ParentalFilter filter(settings, lock);

    Profile profile;
    profile.id = QStringLiteral("bench");
    profile.name = QStringLiteral("bench");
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

    CatalogScreenState grid(
        CatalogServices{settings, filter, Clock::system(), UserDataStore(preferences, secrets, settings)});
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

}  // namespace tovik::bench

#endif
