/*
 * Runs a repository against the fixture's server and cache folder and checks where a section comes
 * from: memory, a cache file or the provider. A case sets the scene with a seeded cache file of a
 * chosen age and with faults that delay or fail the server's answers. It then tells the source by
 * the number of requests and by the items or categories that arrive. The later cases let loads
 * overlap, fail or end with the repository, where the order of the steps decides which answer is
 * stored. Each case makes its own fixture.
 */
#include "catalog_repository_fixture.h"

#include <QFile>
#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

// How many films the server lists unless a case replaces its answer. The seeded copies have other
// sizes, so the size of a list tells its source.
constexpr int kProviderFilms = 60;

// The provider builds a delayed answer when it sends it, so loads are told
// apart by the categories, which each load asks for before its streams.
const std::string kNewerCategories = R"([{"category_id":"1","category_name":"Newer"}])";

QStringList categoryNames(const CatalogSection &section)
{
    QStringList names;
    for (const Category &category : section.categories)
        names << category.name;
    return names;
}

// These films carry no logo, so they are left out of the recently added list, and no name contains
// "cached", the text searched for before the change.
const QByteArray kReplacementFilms =
    R"([{"stream_id":901,"name":"Newer Film","category_id":"1","added":"1700000000"},
        {"stream_id":902,"name":"Other Newer Film","category_id":"1","added":"1700000001"}])";

CatalogSection cachedFilms()
{
    return sectionOf(CatalogMode::movies, {{"Cached One"}, {"Cached Two"}});
}

// Counts the requests for the film list alone. The categories are a request of their own, so one
// load from the provider adds one here.
int streamRequests(RepositoryFixture &f)
{
    return f.server().requestCount("get_vod_streams");
}

}  // namespace

class CatalogRepositoryLoadingTest : public QObject {
    Q_OBJECT

    TestHome m_home;  // before any use of the cache folder

private slots:
    void callsDuringALoadShareItAndLaterOnesAnswerFromMemory()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        QFuture<CatalogSection> first = repository->loadSection(CatalogMode::movies);
        QFuture<CatalogSection> second = repository->loadSection(CatalogMode::movies);
        QCOMPARE(await(first).items.size(), kProviderFilms);
        QCOMPARE(await(second).items.size(), kProviderFilms);
        // Both calls were made before the first load ended, so the second joined it and caused no
        // request.
        QCOMPARE(streamRequests(f), 1);
        // Compares the items themselves and not their names: both callers share one set of items.
        QCOMPARE(await(second).items.first(), await(first).items.first());
        QVERIFY(repository->hasSections());

        // Memory answers before returning: no cache read (the file is gone), no request.
        QVERIFY(QFile::remove(cacheFilePath(f.xtreamProfile().id, CatalogMode::movies)));
        QFuture<CatalogSection> third = repository->loadSection(CatalogMode::movies);
        // Checked with no wait in between, since an answer from memory has to be finished when the
        // call returns.
        QVERIFY(third.isFinished());
        QCOMPARE(third.result().items.first(), await(first).items.first());
        QCOMPARE(streamRequests(f), 1);
        QCOMPARE(f.server().requestCount("get_vod_categories"), 1);
    }

    // The showcase answers while the films are still being indexed; nothing else sees them
    // until they are, and then everything does, with the same showcase.
    void theShowcaseAnswersBeforeTheIndexes_data()
    {
        QTest::addColumn<bool>("fromCache");
        QTest::newRow("from the provider") << false;
        QTest::newRow("from a fresh cache file") << true;
    }
    void theShowcaseAnswersBeforeTheIndexes()
    {
        QFETCH(bool, fromCache);
        RepositoryFixture f;
        // Holds back the indexing until release(), so the state between showcase and indexes can
        // be checked without relying on timing.
        HeldIndexes held;
        f.heldIndexes = &held;
        if (fromCache) {
            QList<ItemShape> films;
            // 40 films share 25 names: "Cached 0" to "Cached 14" occur twice. One copy per title
            // leaves the 25 showcase entries expected below.
            for (int i = 0; i < 40; ++i)
                films.append({QStringLiteral("Cached %1").arg(i % 25), QStringLiteral("1"), 1000 + i});
            f.seedCache(f.xtreamProfile(), CatalogMode::movies, sectionOf(CatalogMode::movies, films));
        }
        auto repository = f.repository();
        // Set up before the load starts, so an early signal would be counted and fail the check
        // for 0.
        QSignalSpy stored(repository.get(), &CatalogRepository::sectionStored);
        QFuture<CatalogSection> whole = repository->loadSection(CatalogMode::movies);
        const CatalogSection shown = await(repository->loadShowcase(CatalogMode::movies));
        // Makes sure the indexing has really begun and is being held. Without this the checks
        // below could pass before there was anything to see.
        QVERIFY(held.holds(CatalogMode::movies));
        QVERIFY(!whole.isFinished());
        QVERIFY(repository->isIndexing(CatalogMode::movies));
        const QList<CatalogItemPtr> showcase = repository->recentlyAdded(CatalogMode::movies);
        QCOMPARE(showcase.size(), fromCache ? 25 : 30);
        QVERIFY(!repository->sectionFor(CatalogMode::movies));
        QVERIFY(repository->dedupedItems(CatalogMode::movies).isEmpty());
        QVERIFY(repository->searchCatalog(QStringLiteral("a")).isEmpty());
        QCOMPARE(stored.size(), 0);
        // A second caller of the showcase is answered at once.
        QVERIFY(repository->loadShowcase(CatalogMode::movies).isFinished());

        held.release();
        // The showcase's answer already carries the complete list of items; what is still to come
        // is the indexes.
        QCOMPARE(await(whole).items, shown.items);
        QVERIFY(!repository->isIndexing(CatalogMode::movies));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(idsOf(repository->recentlyAdded(CatalogMode::movies)), idsOf(showcase));
        // The section keeps all 40 films, copies included. Merging by title affects the derived
        // lists and not the section.
        QCOMPARE(repository->sectionFor(CatalogMode::movies)->items.size(), fromCache ? 40 : kProviderFilms);
        QCOMPARE(repository->searchCatalog(fromCache ? QStringLiteral("cached 7") : QStringLiteral("a")).isEmpty(),
                 false);
    }

    // A load that fails fails its showcase too.
    void aFailedLoadFailsItsShowcase()
    {
        RepositoryFixture f;
        f.server().addFault({.match = "get_vod_streams", .status = 500});
        auto repository = f.repository();
        QVERIFY(awaitFailure(repository->loadShowcase(CatalogMode::movies)));
        // The failure must also clear the indexing state, or the films would seem to be on their
        // way for good.
        QVERIFY(!repository->isIndexing(CatalogMode::movies));
    }

    void aLoadStoresTheSectionAndWritesTheCacheFile()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        QVERIFY(!repository->hasSections());
        QVERIFY(!repository->sectionFor(CatalogMode::movies));
        const CatalogSection loaded = await(repository->loadSection(CatalogMode::movies));
        QCOMPARE(repository->sectionFor(CatalogMode::movies)->items, loaded.items);
        // Loading the films must not make another mode look loaded.
        QVERIFY(!repository->sectionFor(CatalogMode::live));

        const auto cached = await(f.cache().readSection(f.xtreamProfile(), CatalogMode::movies));
        QVERIFY(cached);
        QCOMPARE(cached->section.items.size(), kProviderFilms);
        // The time of saving comes from the fixture's clock, which is also what lets the cases
        // below set a file's age exactly.
        QCOMPARE(cached->savedAt, f.clock().now());
    }

    void aCacheFileYoungerThanFourHoursIsUsedAndAForcedLoadRewritesIt()
    {
        RepositoryFixture f;
        const Profile profile = f.xtreamProfile();
        // Three hours in milliseconds, an hour below the age at which a file is no longer used
        // first.
        f.seedCache(profile, CatalogMode::movies, cachedFilms(), 3 * 3600 * 1000);
        auto repository = f.repository();

        QCOMPARE(namesOf(await(repository->loadSection(CatalogMode::movies)).items),
                 (QStringList{"Cached One", "Cached Two"}));
        QCOMPARE(streamRequests(f), 0);

        // The second argument forces the load: it passes over both the section in memory and the
        // file that is still young enough.
        QCOMPARE(await(repository->loadSection(CatalogMode::movies, true)).items.size(), kProviderFilms);
        QCOMPARE(streamRequests(f), 1);
        QCOMPARE(repository->sectionFor(CatalogMode::movies)->items.size(), kProviderFilms);
        const auto rewritten = await(f.cache().readSection(profile, CatalogMode::movies));
        QCOMPARE(rewritten->section.items.size(), kProviderFilms);
        QCOMPARE(rewritten->savedAt, f.clock().now());
    }

    void aFileOfFourHoursGoesToTheProvider()
    {
        RepositoryFixture f;
        // Exactly four hours already counts as too old, so the limit itself is outside the range.
        f.seedCache(f.xtreamProfile(), CatalogMode::movies, cachedFilms(), 4 * 3600 * 1000);
        auto repository = f.repository();
        QCOMPARE(await(repository->loadSection(CatalogMode::movies)).items.size(), kProviderFilms);
        QCOMPARE(streamRequests(f), 1);
    }

    void aFailingProviderFallsBackSilentlyToACopyOfAnyAge_data()
    {
        QTest::addColumn<int>("ageHours");
        QTest::addColumn<bool>("force");
        // The two rows reach the provider by different ways: here the file is young but the force
        // skips it, in the next row it is too old to be used first.
        QTest::newRow("forced, 3 hours old") << 3 << true;
        QTest::newRow("stale, 30 hours old") << 30 << false;
    }
    void aFailingProviderFallsBackSilentlyToACopyOfAnyAge()
    {
        QFETCH(int, ageHours);
        QFETCH(bool, force);
        RepositoryFixture f;
        f.seedCache(f.xtreamProfile(), CatalogMode::movies, cachedFilms(), qint64(ageHours) * 3600 * 1000);
        f.server().addFault({"get_vod_streams", 500});
        auto repository = f.repository();
        QFuture<CatalogSection> load = repository->loadSection(CatalogMode::movies, force);
        // awaitFailure() gives a null pointer when the load succeeds, so this says that the caller
        // hears nothing of the provider's error.
        QVERIFY(!awaitFailure(load));
        QCOMPARE(namesOf(load.result().items), (QStringList{"Cached One", "Cached Two"}));
        QCOMPARE(namesOf(repository->sectionFor(CatalogMode::movies)->items), namesOf(load.result().items));
        // The provider was asked once before the older copy was taken, and was not asked again.
        QCOMPARE(streamRequests(f), 1);
    }

    void aRefreshSaysItFailedWhileTheOlderCopyServesTheOthers()
    {
        RepositoryFixture f;
        f.seedCache(f.xtreamProfile(), CatalogMode::movies, cachedFilms(), 3600 * 1000);
        f.server().addFault({"get_vod_streams", 500});
        auto repository = f.repository();
        QFuture<CatalogSection> refresh = repository->refreshSection(CatalogMode::movies);
        // Joins the load that the refresh started, as the single request below shows. One load
        // thus ends in two ways: the refresh gets the error and this caller the older copy.
        QFuture<CatalogSection> during = repository->loadSection(CatalogMode::movies);
        // Compares with the translated text of the same key, so the check does not depend on the
        // language in use.
        QCOMPARE(failureMessage(awaitFailure(refresh)),
                 tovik::tr("xtream_api_something_temporarily_wrong_at_provider"));
        QCOMPARE(namesOf(await(during).items), (QStringList{"Cached One", "Cached Two"}));
        QCOMPARE(namesOf(repository->sectionFor(CatalogMode::movies)->items), namesOf(during.result().items));
        QCOMPARE(streamRequests(f), 1);

        // Asked again once the provider answers, and after that load has ended.
        f.server().clearFaults();
        // Had the failed load stayed in flight, this call would join it and fail as well.
        QFuture<CatalogSection> again = repository->refreshSection(CatalogMode::movies);
        QCOMPARE(await(again).items.size(), kProviderFilms);
        QCOMPARE(await(repository->loadSection(CatalogMode::movies)).items.size(), kProviderFilms);
        QCOMPARE(await(again).items.size(), kProviderFilms);
    }

    void withoutACopyTheProvidersErrorReachesTheCaller()
    {
        RepositoryFixture f;
        f.server().addFault({"get_vod_streams", 500});
        auto repository = f.repository();
        // No cache file was seeded, so there is nothing to fall back on and the error has to come
        // out.
        const std::exception_ptr failure = awaitFailure(repository->loadSection(CatalogMode::movies));
        QCOMPARE(failureMessage(failure), tovik::tr("xtream_api_something_temporarily_wrong_at_provider"));
        QVERIFY(!repository->hasSections());

        // The failed load is no longer in flight: the next call asks again.
        f.server().clearFaults();
        QCOMPARE(await(repository->loadSection(CatalogMode::movies)).items.size(), kProviderFilms);
        // One request from the failed load and one from the repeated call.
        QCOMPARE(streamRequests(f), 2);
    }

    void aForcedLoadDuringAnUnforcedOneAsksAgainAndWins()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        f.server().addFault({"get_vod_streams", 0, 1200});
        QFuture<CatalogSection> unforced = repository->loadSection(CatalogMode::movies);
        // The delay applies to a request that has arrived while the fault is set. Clearing the
        // fault before this would let the first load finish early and the two would not overlap.
        QTRY_COMPARE(streamRequests(f), 1);
        f.server().clearFaults();
        // Set after the first load has asked for its categories, so that load keeps the server's
        // own six and the forced one gets "Newer".
        f.server().setActionBody("get_vod_categories", kNewerCategories);

        QFuture<CatalogSection> forced = repository->loadSection(CatalogMode::movies, true);
        QCOMPARE(categoryNames(await(forced)), QStringList{"Newer"});
        // Proves the order this case is about: the forced load has ended and the one it replaced
        // is still running.
        QVERIFY(!unforced.isFinished());
        QCOMPARE(streamRequests(f), 2);

        // The replaced load ends late: its caller gets what it fetched, but
        // memory and the cache file keep the newer catalogue.
        QCOMPARE(await(unforced).categories.size(), 6);
        QCOMPARE(categoryNames(*repository->sectionFor(CatalogMode::movies)), QStringList{"Newer"});
        const auto cached = await(f.cache().readSection(f.xtreamProfile(), CatalogMode::movies));
        QCOMPARE(categoryNames(cached->section), QStringList{"Newer"});
    }

    void aReplacedLoadEndingFirstLeavesTheNewLoadInFlight()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        f.server().addFault({"get_vod_streams", 0, 300});
        QFuture<CatalogSection> replaced = repository->loadSection(CatalogMode::movies);
        QTRY_COMPARE(streamRequests(f), 1);
        f.server().clearFaults();
        // 300 ms for the replaced load against 1500 ms for the forced one makes the replaced one
        // end first, the reverse of the case above.
        f.server().addFault({"get_vod_streams", 0, 1500});
        f.server().setActionBody("get_vod_categories", kNewerCategories);
        QFuture<CatalogSection> forced = repository->loadSection(CatalogMode::movies, true);
        QTRY_COMPARE(streamRequests(f), 2);

        QCOMPARE(await(replaced).categories.size(), 6);
        // The end of the replaced load must not touch the entry of the load that took its place,
        // nor store anything in memory or in the cache file.
        QVERIFY(!forced.isFinished());
        QVERIFY(!repository->sectionFor(CatalogMode::movies));
        QVERIFY(!QFile::exists(cacheFilePath(f.xtreamProfile().id, CatalogMode::movies)));

        // An unforced call now joins the forced load instead of asking again.
        QFuture<CatalogSection> joined = repository->loadSection(CatalogMode::movies);
        QCOMPARE(categoryNames(await(joined)), QStringList{"Newer"});
        // Still two requests: the unforced call added none, which shows that the forced load was
        // still registered as running.
        QCOMPARE(streamRequests(f), 2);
        QCOMPARE(categoryNames(await(forced)), QStringList{"Newer"});
        QCOMPARE(categoryNames(*repository->sectionFor(CatalogMode::movies)), QStringList{"Newer"});
    }

    void aSuccessfulLoadDropsTheDerivedLists()
    {
        RepositoryFixture f;
        f.seedCache(f.xtreamProfile(), CatalogMode::movies, cachedFilms());
        auto repository = f.repository();
        await(repository->loadSection(CatalogMode::movies));
        // Asking for the search and the recently added list here makes sure they exist before the
        // reload. A list kept by mistake would then still show the cached films.
        QCOMPARE(namesOf(repository->searchCatalog("cached")), (QStringList{"Cached One", "Cached Two"}));
        QCOMPARE(repository->recentlyAdded(CatalogMode::movies).size(), 2);

        f.server().setActionBody("get_vod_streams", kReplacementFilms.toStdString());
        await(repository->loadSection(CatalogMode::movies, true));
        QVERIFY(repository->searchCatalog("cached").isEmpty());
        QCOMPARE(namesOf(repository->dedupedItems(CatalogMode::movies)),
                 (QStringList{"Newer Film", "Other Newer Film"}));
        QCOMPARE(repository->recentlyAdded(CatalogMode::movies).size(), 0);  // no logos
    }

    void disposeEndsEveryRequestAndNothingArrivesAfterwards()
    {
        RepositoryFixture f;
        // Matches the path that the API requests share, so everything asked for below is still
        // open when the repository is disposed.
        f.server().addFault({"/player_api.php", 0, 800});
        UserDataStore userData = f.userData();
        auto repository = f.repository();
        QFuture<CatalogSection> load = repository->loadSection(CatalogMode::live);
        QFuture<CatalogSection> joined = repository->loadSection(CatalogMode::live);
        QFuture<void> releaseDates = repository->fetchMissingReleaseDates({itemOf(CatalogMode::movies, "5", {"A"})});
        QFuture<std::optional<qint64>> expiry = repository->subscriptionExpiry(userData);
        // Waits until requests have reached the server, so that disposing has to end running
        // requests and not merely calls that were still waiting.
        QTRY_VERIFY(f.server().requestCount("/player_api.php") >= 2);

        repository->disposeRepository();
        // QFuture<void> can be made from a future of any result type, which lets one loop check
        // the four. They must be finished as well as cancelled, or a caller waiting for the end
        // would hang.
        for (const QFuture<void> &future :
             {QFuture<void>(load), QFuture<void>(joined), releaseDates, QFuture<void>(expiry)}) {
            QVERIFY(future.isFinished());
            QVERIFY(future.isCanceled());
        }
        // A disposed repository still answers calls, with a future that is cancelled on return.
        QVERIFY(repository->loadSection(CatalogMode::movies).isCanceled());
        // Longer than the server's delay of 800 ms, so a late answer would arrive within this time
        // and show up in memory or in the cache file.
        QTest::qWait(1000);
        QVERIFY(!repository->hasSections());
        QVERIFY(!QFile::exists(cacheFilePath(f.xtreamProfile().id, CatalogMode::live)));
    }

    void aRepositoryDeletedWhileItsWorkersRunIsLeftAlone()
    {
        RepositoryFixture f;
        QList<ItemShape> many;
        // Enough films to keep the worker that reads the file busy while the repository is deleted
        // right after the call.
        for (int i = 0; i < 20000; ++i)
            many.append({QStringLiteral("Film %1").arg(i)});
        f.seedCache(f.xtreamProfile(), CatalogMode::movies, sectionOf(CatalogMode::movies, many));
        auto repository = f.repository();
        QFuture<CatalogSection> load = repository->loadSection(CatalogMode::movies);
        repository->disposeRepository();
        // Follows without a turn of the event loop, so whatever a worker has queued by now is
        // delivered after the repository is gone.
        repository.reset();
        // Lets the event loop run so that late results of the workers can arrive. Touching the
        // deleted repository would crash here.
        QTest::qWait(500);
        // The caller's future outlives the repository and stays cancelled.
        QVERIFY(load.isCanceled());
    }
};

QTEST_GUILESS_MAIN(CatalogRepositoryLoadingTest)
#include "tst_catalog_repository_loading.moc"
