/*
 * Checks the lists a repository derives from sections in memory: search results, lists without
 * duplicate copies, showcases, and the matching of event names to live channels. Before each test,
 * init seeds the cache with the two sections below and loads them, live first. Tests then change
 * blocked categories, the parental lock or limits and ask again, mostly without reloading, so a
 * derived list that was kept too long would show up. Expected names follow from the order, added
 * times, numbers and logos in the tables, so changing a row affects several tests.
 */
#include "catalog_repository_fixture.h"

#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

// The live showcase follows this order: news, sport, adult.
const QList<Category> kLiveCategories{{"news", "News", 0}, {"sport", "Sport", 0}, {"adult", "Adult", 0}};
const QList<Category> kFilmCategories{{"1", "Films", 0}, {"adult", "Adult", 0}};

// The last two fields are logo and channel number. "Elsewhere" belongs to a category missing from
// the list, and "No Logo" has no logo. The "Sports 1" variants give the channel matching close
// rivals to choose between.
CatalogSection liveChannels()
{
    return sectionOf(CatalogMode::live,
                     {{"TR: Sports 1 Max HD", "sport", 0, "l", 3},
                      {"Sports 1", "sport", 0, "l", 2},
                      {"Sports 1 (backup)", "news", 0, "l", 1},
                      {"News", "news", 0, "l", 9},
                      {"Night Sports 1", "adult", 0, "l", 4},
                      {"Sports 2", "sport", 0, "l", 5},
                      {"Sports 3", "sport", 0, "l", 6},
                      {"Elsewhere", "gone", 0, "l", 1},
                      {"No Logo", "news", 0, "", 1}},
                     kLiveCategories);
}

// The third field is the added time. The two "Dune" rows are copies of one film with equal times,
// so age cannot decide between them. "Sports Story" has an empty logo, which keeps it out of the
// showcase. Tests also use the rows by index.
CatalogSection films()
{
    return sectionOf(CatalogMode::movies,
                     {{"Dune (2021) 1080p", "1", 100},
                      {"Arrival", "1", 300},
                      {"Dune 4K", "1", 100},
                      {"Çağla'nın Günlüğü", "1", 200},
                      {"Adult Dune", "adult", 400},
                      {"Sports Story", "1", 50, ""}},
                     kFilmCategories);
}

// Writes "-" for an event without a channel, so each event keeps its position in the compared
// list.
QStringList sportEventChannels(const QList<SportEvent> &events)
{
    QStringList names;
    for (const SportEvent &event : events)
        names << (event.channel ? event.channel->name() : QStringLiteral("-"));
    return names;
}

}  // namespace

class CatalogRepositoryViewsTest : public QObject {
    Q_OBJECT

    TestHome m_home;  // before any use of the cache folder
    std::unique_ptr<RepositoryFixture> m_f;
    std::unique_ptr<CatalogRepository> m_repository;

    // Files must be seeded before loading. Live is loaded before movies, and the search results
    // are expected in that same order.
    void loadBoth()
    {
        const Profile profile = m_f->xtreamProfile();
        m_f->seedCache(profile, CatalogMode::live, liveChannels());
        m_f->seedCache(profile, CatalogMode::movies, films());
        await(m_repository->loadSection(CatalogMode::live));
        await(m_repository->loadSection(CatalogMode::movies));
    }

private slots:
    // QtTest calls this before each test and each data row, so settings or blocks changed by one
    // never reach the next.
    void init()
    {
        m_f = std::make_unique<RepositoryFixture>();
        m_repository = m_f->repository();
        loadBoth();
    }
    // Drops the repository before the fixture that created it.
    void cleanup()
    {
        m_repository.reset();
        m_f.reset();
    }

    void searchFoldsTheQueryAndKeepsOneCopyAmongTheMatches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // Both "Dune" copies match and the 4K one is kept. "Adult Dune" is a different film, so it
        // stays.
        QTest::newRow("live first, then films, best copy") << "dune" << QStringList{"Dune 4K", "Adult Dune"};
        // Copies are dropped only among the matches. If that happened before matching, the 4K copy
        // would replace this one and "1080" would find nothing.
        QTest::newRow("only the matching copy") << "1080" << QStringList{"Dune (2021) 1080p"};
        // The query is trimmed and folded to "cagla", the same form the names are compared in.
        QTest::newRow("accents and case") << "  ÇAĞLA  " << QStringList{"Çağla'nın Günlüğü"};
        QTest::newRow("across modes") << "sports 1 max" << QStringList{"TR: Sports 1 Max HD"};
        QTest::newRow("blank") << "   " << QStringList{};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void searchFoldsTheQueryAndKeepsOneCopyAmongTheMatches()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        QCOMPARE(namesOf(m_repository->searchCatalog(query)), found);
    }

    // Results keep the order of the tables and are not sorted: six live channels, then the film.
    // The three "Sports 1" variants all stay, so they are not treated as copies. A limit of 2
    // keeps the first two matches and applies to the next search, without reloading.
    void searchListsLoadedModesInTheOrderTheyWereStoredUpToTheLimit()
    {
        QCOMPARE(namesOf(m_repository->searchCatalog("sports")),
                 (QStringList{"TR: Sports 1 Max HD", "Sports 1", "Sports 1 (backup)", "Night Sports 1", "Sports 2",
                              "Sports 3", "Sports Story"}));
        m_f->settings().setValue(setting::searchLimit, 2);
        QCOMPARE(namesOf(m_repository->searchCatalog("sports")), (QStringList{"TR: Sports 1 Max HD", "Sports 1"}));
    }

    // The same query is repeated after each change. A result remembered from an earlier search
    // must not be reused once the blocked categories or the parental unlock have changed.
    void aRepeatedSearchSeesANewlyBlockedCategoryAtOnce()
    {
        m_f->block({});
        QCOMPARE(namesOf(m_repository->searchCatalog("dune")), (QStringList{"Dune 4K", "Adult Dune"}));
        m_f->settings().setBlockedCategories({"adult"});
        QCOMPARE(namesOf(m_repository->searchCatalog("dune")), QStringList{"Dune 4K"});
        m_f->filter().setParentalUnlocked(true);
        QCOMPARE(namesOf(m_repository->searchCatalog("dune")), (QStringList{"Dune 4K", "Adult Dune"}));
    }

    // sectionFor and the lists built from it leave out blocked items, while loadedSection still
    // returns everything that was loaded.
    void hiddenCategoriesLeaveSectionsAndListsButNotTheLoadedSection()
    {
        m_f->block({"adult"});
        const CatalogSection visible = *m_repository->sectionFor(CatalogMode::movies);
        QCOMPARE(visible.categories.size(), 1);
        QVERIFY(!namesOf(visible.items).contains("Adult Dune"));
        QVERIFY(!namesOf(m_repository->dedupedItems(CatalogMode::movies)).contains("Adult Dune"));
        QVERIFY(!namesOf(m_repository->recentlyAdded(CatalogMode::movies)).contains("Adult Dune"));

        // The parental control page lists every category, so it can untick them.
        const CatalogSection loaded = *m_repository->loadedSection(CatalogMode::movies);
        QCOMPARE(loaded.categories, countedCategories(kFilmCategories, films().items));
        QCOMPARE(loaded.items.size(), 6);

        // In "lock" mode the category stays listed but its items are withheld: two categories, yet
        // five of the six films.
        m_f->block({"adult"}, "lock");
        QCOMPARE(m_repository->sectionFor(CatalogMode::movies)->categories.size(), 2);
        QCOMPARE(m_repository->sectionFor(CatalogMode::movies)->items.size(), 5);
        // With parental control off all six films return, blocked list or not. The list without
        // duplicates has five, since the two "Dune" copies count as one.
        m_f->settings().setValue(setting::parentalOn, false);
        QCOMPARE(m_repository->sectionFor(CatalogMode::movies)->items.size(), 6);
        QCOMPARE(m_repository->dedupedItems(CatalogMode::movies).size(), 5);
    }

    // Added times 400, 300, 200 and 100 give the order. "Dune 4K" stands for both copies and
    // "Sports Story" is left out for lack of a logo. Series was never loaded, which gives an empty
    // list.
    void showcaseOfFilmsIsNewestFirstWithOneCopyAndALogo()
    {
        QCOMPARE(namesOf(m_repository->recentlyAdded(CatalogMode::movies)),
                 (QStringList{"Adult Dune", "Arrival", "Çağla'nın Günlüğü", "Dune 4K"}));
        QVERIFY(m_repository->recentlyAdded(CatalogMode::series).isEmpty());
    }

    // Uses its own fixture because init has already loaded the shared one; here the limit is in
    // place before the section loads.
    void showcaseLimitIsReadWhenTheShowcaseIsBuilt()
    {
        RepositoryFixture f;
        f.settings().setValue(setting::showcaseLimit, 2);
        f.seedCache(f.xtreamProfile(), CatalogMode::movies, films());
        auto repository = f.repository();
        await(repository->loadSection(CatalogMode::movies));
        QCOMPARE(namesOf(repository->recentlyAdded(CatalogMode::movies)), (QStringList{"Adult Dune", "Arrival"}));
    }

    // News comes first with numbers 1 and 9, then sport with 2, 3, 5 and 6, then adult with 4.
    // "Elsewhere" comes last despite its number 1, because its category is not in the list.
    void showcaseOfLiveFollowsCategoriesThenNumbersThenNames()
    {
        QCOMPARE(namesOf(m_repository->recentlyAdded(CatalogMode::live)),
                 (QStringList{"Sports 1 (backup)", "News", "Sports 1", "TR: Sports 1 Max HD", "Sports 2", "Sports 3",
                              "Night Sports 1", "Elsewhere"}));
    }

    // Names are compared by a key without spaces, country prefix or "HD", and the longest shared
    // beginning wins. "TR: Sports 1 HD" becomes "sports1", which fits "sports1" and "sports1max"
    // equally, so the shorter key wins. "Sports 9" shares only "sports" with Sports 1, 2 and 3,
    // whose keys are equally long, so the first is taken. "spor" is four letters, one too few, and
    // "News" finds nothing even though a channel has that very name.
    void bestLiveChannel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("channel");
        QTest::newRow("shorter key wins an equal prefix") << "TR: Sports 1 HD"
                                                          << "Sports 1";
        QTest::newRow("longest prefix") << "Sports 1 Max"
                                        << "TR: Sports 1 Max HD";
        QTest::newRow("first wins a full tie") << "Sports 9"
                                               << "Sports 1";
        QTest::newRow("four-letter key") << "News"
                                         << "";
        QTest::newRow("fewer than five shared") << "Spor X 1"
                                                << "";
    }
    void bestLiveChannel()
    {
        QFETCH(QString, name);
        QFETCH(QString, channel);
        const CatalogItemPtr best = m_repository->bestLiveChannelFor(name);
        // A null result is turned into an empty string, which is how the rows say that no channel
        // may match.
        QCOMPARE(best ? best->name() : QString(), channel);
    }

    void blockedChannelsAreNeverMatched()
    {
        // "Night Sports 1" is keyed "nightsports1": only a blocked channel fits.
        QCOMPARE(m_repository->bestLiveChannelFor("Night Sports 1 HD")->name(), QStringLiteral("Night Sports 1"));
        SportEvent event;
        // The names are tried in order: the first one wins while it is allowed, and the second
        // takes over once "adult" is blocked.
        event.channels = {"Night Sports 1", "Sports 1"};
        SportEvent onlyBlocked;
        onlyBlocked.channels = {"Night Sports 1"};
        const QList<SportEvent> matchedBefore = m_repository->matchEventsToChannels({event, onlyBlocked});
        QCOMPARE(sportEventChannels(matchedBefore), (QStringList{"Night Sports 1", "Night Sports 1"}));

        m_f->block({"adult"});
        QVERIFY(!m_repository->bestLiveChannelFor("Night Sports 1 HD"));
        // The index must be rebuilt without the blocked channel too, not just filtered when a
        // match is looked up.
        QVERIFY(!m_repository->liveChannelIndex().find("nightsports1"));
        QCOMPARE(sportEventChannels(m_repository->matchEventsToChannels({event})), QStringList{"Sports 1"});
        // Events matched before the block are matched anew: no blocked channel stays.
        QCOMPARE(sportEventChannels(m_repository->matchEventsToChannels(matchedBefore)),
                 (QStringList{"Sports 1", "-"}));
    }

    // Nothing is loaded in this fixture. The index is then empty, a lookup gives null, and events
    // come back unmatched instead of being dropped.
    void withoutLiveNothingIsMatched()
    {
        RepositoryFixture f;
        auto repository = f.repository();
        QVERIFY(repository->liveChannelIndex().isEmpty());
        QVERIFY(!repository->bestLiveChannelFor("Sports 1"));
        SportEvent event;
        event.channels = {"Sports 1"};
        QCOMPARE(sportEventChannels(repository->matchEventsToChannels({event})), QStringList{"-"});
    }

    // Names are compared by folded form first, and the written form only breaks ties, so two
    // spellings of one name still have a fixed order. Folding removes case and accents but keeps
    // the apostrophe.
    void namesCompareInSearchFormThenAsWritten()
    {
        const QList<CatalogItemPtr> items = m_repository->sectionFor(CatalogMode::movies)->items;
        const CatalogItem &cagla = *items[3];
        QCOMPARE(m_repository->foldedName(cagla), QStringLiteral("cagla'nin gunlugu"));
        QVERIFY(m_repository->compareByName(cagla, *items[1]) > 0);  // "cagla..." after "arrival"
        QVERIFY(m_repository->compareByName(*items[0], *items[2]) < 0);  // "dune (2021)..." before "dune 4k"

        // This item is not part of the loaded section, so folding and comparing have to work for
        // items the repository does not hold.
        const CatalogItemPtr upper = itemOf(CatalogMode::movies, "7", {"ARRIVAL"});
        QCOMPARE(m_repository->foldedName(*upper), QStringLiteral("arrival"));
        QVERIFY(m_repository->compareByName(*upper, *items[1]) < 0);  // same folded name, "A" < "a"
        QCOMPARE(m_repository->compareByName(*items[1], *items[1]), 0);
    }

    // The first search proves there is something to forget, and may leave a remembered result
    // behind. After clearMemory each view must be empty, including that same search.
    void clearMemoryForgetsEveryList()
    {
        QVERIFY(!m_repository->searchCatalog("dune").isEmpty());
        m_repository->clearMemory();
        QVERIFY(!m_repository->hasSections());
        QVERIFY(m_repository->searchCatalog("dune").isEmpty());
        QVERIFY(m_repository->recentlyAdded(CatalogMode::movies).isEmpty());
        QVERIFY(!m_repository->bestLiveChannelFor("Sports 1"));

        m_repository->clearDiskCache();
        // Reads through the cache itself, so the check does not depend on the repository's memory
        // having been emptied above.
        QVERIFY(!await(m_f->cache().readSection(m_f->xtreamProfile(), CatalogMode::live)));
    }
};

QTEST_GUILESS_MAIN(CatalogRepositoryViewsTest)
#include "tst_catalog_repository_views.moc"
