/*
 * Drives the catalogue screen's state the way the screen would and compares its grid, sidebar and
 * stored user data with what the repository holds. Two sources feed it: one provider catalogue of
 * 150,000 films that is loaded once and shared, and small fixtures or playlist files built inside
 * a test that needs its own server faults, locks or names. A state gets its repository and mode
 * first, is then started, and is read once loading has ended. Because the large fixture is shared,
 * its settings, watch list and favourites are put back before each test. Page openings are caught
 * by a recorder instead of being shown.
 */
#include "catalog_fixture.h"
#include "data/catalog_keys.h"
#include "data/text_folding.h"
#include "data/title_dedupe.h"
#include "screens/catalog_screen_state.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace tovik {

namespace {

// Tests pick films by position, up to items[70000], so the count has to stay above that.
constexpr int kFilms = 150000;

// Reads the ids in row order, so comparing two such lists checks the order as well as the content.
QStringList rowIds(CatalogGridModel &grid)
{
    QStringList ids;
    for (int row = 0; row < grid.rowCount(); ++row)
        ids.append(grid.itemAt(row)->id());
    return ids;
}

// Sets only the two counts; the other provider options keep their defaults.
fake::ProviderOptions options(int live, int movies)
{
    fake::ProviderOptions options;
    options.live = live;
    options.movies = movies;
    return options;
}

}  // namespace

class CatalogScreenStateTest : public QObject {
    Q_OBJECT

    test::TestHome m_home;
    std::unique_ptr<test::CatalogFixture> m_films;  // 150,000 films, loaded once
    // Built from m_films, so cleanupTestCase lets go of it before the fixture.
    std::unique_ptr<CatalogRepository> m_filmRepository;
    // Made anew for each test, so the last route and arguments never come from an earlier one.
    std::unique_ptr<test::PageRecorder> m_pages;

    // Repository and mode must be set before start(), which begins the load. The wait ends when
    // loading ends, also after a failed load, so a caller may get a state with an error set. A
    // load still running after 60 seconds aborts the whole run, since later checks would only fail
    // in confusing ways.
    std::unique_ptr<CatalogScreenState> open(test::CatalogFixture &fixture, CatalogRepository &repository,
                                             const QString &mode = QStringLiteral("movies"))
    {
        auto state = std::make_unique<CatalogScreenState>(fixture.services());
        state->setRepository(&repository);
        state->setMode(mode);
        state->start();
        if (!QTest::qWaitFor([&] { return !state->loading(); }, 60000))
            qFatal("the catalogue did not load");
        return state;
    }

    std::unique_ptr<CatalogScreenState> openFilms() { return open(*m_films, *m_filmRepository); }

    // A playlist file of a few films and channels whose names need folding.
    struct Playlist {
        // Members are destroyed in reverse order: the repository goes first, then its fixture, and
        // the folder with the playlist file last.
        QTemporaryDir dir;
        std::unique_ptr<test::CatalogFixture> fixture = std::make_unique<test::CatalogFixture>();
        std::unique_ptr<CatalogRepository> repository;
    };
    // Writes the playlist to a temporary file and returns it together with a fixture and a
    // repository reading it. The caller must keep the returned object for as long as it uses a
    // state opened on it.
    std::unique_ptr<Playlist> playlist()
    {
        auto p = std::make_unique<Playlist>();
        // Six films but four titles: the two Café entries count as one despite the accent and the
        // year, and Zorro is listed twice. The order matters too, since the copy listed first is
        // the one shown and some sort orders fall back to it.
        const QList<std::pair<QString, QString>> entries{
            {"Drama", "İstanbul Geceleri"}, {"Drama", "Café Society (2016)"},
            {"Drama", "Cafe Society"},      {"Classics", "Москва слезам не верит"},
            {"Classics", "Zorro"},          {"Classics", "Zorro"}};
        QByteArray text = "#EXTM3U\n";
        for (int i = 0; i < entries.size(); ++i) {
            // arg(i) fills every %1, so the two-string call that follows takes the marks left, %2
            // for the group and %3 for the name. Entry 0 becomes film0 in group Drama.
            text += QStringLiteral(
                        "#EXTINF:-1 tvg-id=\"film%1\" group-title=\"%2\",%3\nhttp://127.0.0.1:9/movie/u/p/%1.mp4\n")
                        .arg(i)
                        .arg(entries[i].first, entries[i].second)
                        .toUtf8();
        }
        for (int i = 0; i < 3; ++i)
            text += QStringLiteral(
                        "#EXTINF:-1 tvg-id=\"ch%1\" group-title=\"News\",News %1\nhttp://127.0.0.1:9/live/u/p/%1.ts\n")
                        .arg(i)
                        .toUtf8();
        const QString path = p->dir.filePath(QStringLiteral("list.m3u"));
        test::writeFile(path, text);
        // Starts from the fixture's playlist profile and turns it into a file profile: the address
        // and user name are emptied, and the path is set before the repository is made from it.
        Profile profile = p->fixture->playlistProfile();
        profile.kind = ProfileKind::m3uFile;
        profile.m3uUrl.clear();
        profile.m3uPath = path;
        profile.username.clear();
        p->repository = p->fixture->repository(profile, 0);
        return p;
    }

private slots:
    void initTestCase()
    {
        // The language is fixed before anything is loaded, because a later test compares the title
        // with the English text "ALL".
        test::CatalogFixture::useEnglish();
        fake::ProviderOptions options;
        options.movies = kFilms;
        options.categories = 6;
        m_films = std::make_unique<test::CatalogFixture>(options);
        m_filmRepository = m_films->repository(m_films->xtreamProfile(), 0);
    }
    // Qt Test runs this before each test function and again before each of its data rows, so a row
    // that changes the sort order, blocks a category or marks a film does not affect the next one.
    void init()
    {
        m_pages = std::make_unique<test::PageRecorder>();
        m_films->settings().setValue(setting::defaultSort, QStringLiteral("default"));
        m_films->settings().setValue(setting::parentalOn, false);
        const QString profile = m_films->xtreamProfile().id;
        UserDataStore data = m_films->userData();
        const QStringList watched = data.continueWatchingIds(profile);
        data.removeFromContinueWatching(profile, QSet<QString>(watched.cbegin(), watched.cend()));
        // Toggling an id that is already a favourite takes it out, so the loop leaves none.
        for (const QString &id : data.favoriteIds(profile))
            data.toggleFavorite(profile, id);
    }
    void cleanup() { m_pages.reset(); }
    void cleanupTestCase()
    {
        // The repository is shut down and released while the fixture it came from still exists.
        m_filmRepository->disposeRepository();
        m_filmRepository.reset();
        m_films.reset();
    }

    // Walks through the sidebar's entries on the large catalogue and compares the grid's rows with
    // the number beside each entry. The two agree for some entries and differ for "all", where the
    // grid drops repeated titles.
    void everyEntryGivesItsItemsAndCounts()
    {
        auto state = openFilms();
        // Every switch below resets the grid over the same store: rows, roles and signals stay consistent.
        const QAbstractItemModelTester tester(state->grid(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const CatalogSection section = *m_filmRepository->sectionFor(CatalogMode::movies);
        QCOMPARE(section.items.size(), kFilms);
        // Gives -1 when the sidebar has no such entry, so a missing entry cannot pass for a count
        // of 0. The state is captured by reference, so after it is replaced further down this
        // reads the new sidebar.
        const auto countOf = [&](const QString &id) {
            CategorySidebarState &sidebar = *state->sidebar();
            for (int row = 0; row < sidebar.rowCount(); ++row) {
                const QModelIndex at = sidebar.index(row);
                if (at.data(CategorySidebarState::EntryIdRole).toString() == id)
                    return at.data(CategorySidebarState::CountRole).toInt();
            }
            return -1;
        };

        // "all": one copy per title, but the sidebar counts every item.
        const QList<CatalogItemPtr> deduped = m_filmRepository->dedupedItems(CatalogMode::movies);
        // Makes sure the data has repeated titles; without them the next comparison could not tell
        // a deduplicated grid from a plain one.
        QVERIFY(deduped.size() < kFilms);
        QCOMPARE(state->grid()->rowCount(), deduped.size());
        QCOMPARE(countOf("all"), kFilms);
        QCOMPARE(state->title(), QStringLiteral("ALL"));

        // A category: only its items, one per title; its count is the provider's.
        const Category category = section.categories[2];
        state->chooseCategory(category.id);
        QCOMPARE(state->title(), category.name);
        // An empty grid would pass the loop below without checking anything.
        QVERIFY(state->grid()->rowCount() > 0);
        QSet<QString> titles;
        for (int row = 0; row < state->grid()->rowCount(); ++row) {
            QCOMPARE(state->grid()->itemAt(row)->categoryId(), category.id);
            titles.insert(titleKey(state->grid()->itemAt(row)->name()));
        }
        // A set keeps one of each key, so equal sizes mean that no title appears in two rows.
        QCOMPARE(titles.size(), state->grid()->rowCount());
        QCOMPARE(countOf(category.id), category.count);

        state->chooseCategory("__recent");
        QCOMPARE(rowIds(*state->grid()).size(), m_filmRepository->recentlyAdded(CatalogMode::movies).size());
        // Unlike "all", this entry's number is the number of rows shown.
        QCOMPARE(countOf("__recent"), state->grid()->rowCount());

        // Keep watching lists the ones watched; favourites the ones marked.
        const QStringList watched{section.items[7]->id(), section.items[70000]->id(), section.items[3]->id()};
        UserDataStore data = m_films->userData();
        // The id added last comes first in the list, so adding from the end puts items[7] in
        // front. The index is signed, which lets the loop stop after 0.
        for (qsizetype i = watched.size() - 1; i >= 0; --i)
            data.addToContinueWatching(m_films->xtreamProfile().id, watched[i]);
        data.toggleFavorite(m_films->xtreamProfile().id, section.items[9]->id());
        // The entries went straight into the store, past the open state, so a new state is opened
        // to read them.
        state = openFilms();
        state->chooseCategory("__continue");
        // The state keeps the order of watching even though the grid below shows these films in
        // the sort order.
        QCOMPARE(state->keepWatchingIds(), watched);
        QStringList shown = rowIds(*state->grid());  // films follow the sort order, here the newest added first
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()), QSet<QString>(watched.cbegin(), watched.cend()));
        // Only the sort order is checked here, on the first pair; which films are shown was
        // settled by the sets above.
        QVERIFY(state->grid()->itemAt(0)->added() >= state->grid()->itemAt(1)->added());
        QVERIFY(state->showsRemove());
        QCOMPARE(countOf("__continue"), 3);
        state->chooseCategory("__favorites");
        QCOMPARE(rowIds(*state->grid()), QStringList{section.items[9]->id()});
        QCOMPARE(countOf("__favorites"), 1);
        QCOMPARE(state->grid()->data(state->grid()->index(0), CatalogGridModel::FavoriteRole), QVariant(true));
    }

    void searchNarrowsByTheFoldedName_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Turkish dotted capital") << "all"
                                                << "İSTANBUL" << QStringList{"İstanbul Geceleri"};
        // Both Café entries match the folded query, and the one listed first remains. The spaces
        // around the query check that it is trimmed.
        QTest::newRow("accents and case, one copy per title") << "all"
                                                              << " CAFE " << QStringList{"Café Society (2016)"};
        QTest::newRow("Cyrillic") << "all"
                                  << "МОСКВА" << QStringList{"Москва слезам не верит"};
        QTest::newRow("within a category") << "Classics"
                                           << "o" << QStringList{"Zorro"};  // the Cyrillic о is another letter
        QTest::newRow("outside the category") << "Drama"
                                              << "zorro" << QStringList{};
    }
    void searchNarrowsByTheFoldedName()
    {
        QFETCH(QString, category);
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        auto p = playlist();
        auto state = open(*p->fixture, *p->repository);
        // "all" is an entry id and matches no category name, so it stays as it is. A name such as
        // "Classics" is swapped for the id the repository gave that category, which is what
        // chooseCategory takes.
        QString categoryId = category;
        const CatalogSection films = *p->repository->sectionFor(CatalogMode::movies);
        for (const Category &c : films.categories) {
            if (c.name == category)
                categoryId = c.id;
        }
        state->chooseCategory(categoryId);
        state->setQuery(query);
        QCOMPARE(state->query(), query.trimmed());
        QStringList shown;
        for (int row = 0; row < state->grid()->rowCount(); ++row)
            shown.append(state->grid()->itemAt(row)->name());
        shown.sort();
        QCOMPARE(shown, names);
    }

    // Over the 150,000 films: what the keys kept at load give is what the
    // plain rules give (match the folded name, one copy per title, then sort).
    void aQueryInAllGivesWhatThePlainRulesGive_data()
    {
        QTest::addColumn<bool>("blocking");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("letters");
        // The number of letters sets how broad the match is: a single letter matches far more
        // films than three do.
        QTest::newRow("one letter, default order") << false << int(SortOrder::defaultOrder) << 1;
        QTest::newRow("three letters, newest added") << false << int(SortOrder::addedDesc) << 3;
        QTest::newRow("a category hidden, default order") << true << int(SortOrder::defaultOrder) << 2;
        QTest::newRow("a category hidden, newest added") << true << int(SortOrder::addedDesc) << 1;
    }
    // Works out the expected rows by brute force from the section's items and compares ids in
    // order, so a shortcut in the state that loses, repeats or misplaces a film shows up.
    void aQueryInAllGivesWhatThePlainRulesGive()
    {
        QFETCH(bool, blocking);
        QFETCH(int, order);
        QFETCH(int, letters);
        // Blocked before the state opens, and the section is read again afterwards, so both sides
        // of the comparison start from the same reduced list.
        if (blocking)
            m_films->block({m_filmRepository->sectionFor(CatalogMode::movies)->categories[2].id});
        auto state = openFilms();
        const CatalogSection shown = *m_filmRepository->sectionFor(CatalogMode::movies);
        // The query is cut from a film's own folded name, so at least that film matches. With
        // three letters it takes characters 5 to 7; trimming can leave fewer, just as the state
        // would trim them.
        const QString query = normalizeForSearch(shown.items[7]->name()).mid(5, letters).trimmed();
        state->changeSort(order);
        state->setQuery(query);

        QList<CatalogItemPtr> matched;
        for (const CatalogItemPtr &item : shown.items) {
            if (normalizeForSearch(item->name()).contains(normalizeForSearch(query)))
                matched.append(item);
        }
        // Copies are dropped before sorting, so the copy that stays is chosen by catalogue order
        // and not by the sort order.
        QList<CatalogItemPtr> expected = dedupeByTitle(matched);
        // Newest added first. On equal times the default order goes by number, while for addedDesc
        // the last line is false both ways round, so the stable sort keeps the films as they were
        // given.
        std::stable_sort(expected.begin(), expected.end(), [&](const CatalogItemPtr &a, const CatalogItemPtr &b) {
            if (a->added() != b->added())
                return a->added() > b->added();
            return SortOrder(order) == SortOrder::defaultOrder && a->number() < b->number();
        });
        QStringList expectedIds;
        for (const CatalogItemPtr &item : expected)
            expectedIds.append(item->id());
        // With one row or none the comparison of order would prove nothing.
        QVERIFY(expectedIds.size() > 1);
        QCOMPARE(rowIds(*state->grid()), expectedIds);
    }

    void aQueryNarrowsTheRecentlyAddedList()
    {
        auto state = openFilms();
        state->chooseCategory("__recent");
        const QList<CatalogItemPtr> recent = m_filmRepository->recentlyAdded(CatalogMode::movies);
        // Four letters from the start of the first recent film's folded name, so there is at least
        // one match. Typing them in capitals below makes the match depend on folding.
        const QString word = normalizeForSearch(recent.first()->name()).left(4);
        state->setQuery(word.toUpper());
        QVERIFY(state->grid()->rowCount() > 0);
        // Fewer rows than the whole list shows that the query really narrowed it.
        QVERIFY(state->grid()->rowCount() < recent.size());
        for (int row = 0; row < state->grid()->rowCount(); ++row) {
            QVERIFY(recent.contains(state->grid()->itemAt(row)));
            QVERIFY(m_filmRepository->foldedName(*state->grid()->itemAt(row)).contains(word));
        }
    }

    // Every neighbouring pair of the 150,000-film grid is in order, ties included.
    void eachSortOrderWithItsTies_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("default") << int(SortOrder::defaultOrder);
        QTest::newRow("name") << int(SortOrder::nameAsc);
        QTest::newRow("added") << int(SortOrder::addedDesc);
        QTest::newRow("release newest") << int(SortOrder::releaseDesc);
        QTest::newRow("release oldest") << int(SortOrder::releaseAsc);
    }
    // Checks neighbours only: if no pair is out of order, neither is the whole list, and one pass
    // over the rows is enough.
    void eachSortOrderWithItsTies()
    {
        QFETCH(int, order);
        auto state = openFilms();
        state->changeSort(order);
        // The release orders fetch missing dates after the switch, and those dates can move rows,
        // so the order is read once the fetch has ended.
        QVERIFY(QTest::qWaitFor([&] { return !state->releaseFetchBusy(); }, 60000));
        const QList<CatalogItemPtr> given = m_filmRepository->dedupedItems(CatalogMode::movies);
        // Remembers where each film stood in the deduplicated list, which is what decides between
        // films added at the same time under addedDesc.
        QHash<const void *, int> position;
        for (int i = 0; i < given.size(); ++i)
            position.insert(given[i].key(), i);
        CatalogGridModel &grid = *state->grid();
        QCOMPARE(grid.rowCount(), given.size());
        for (int row = 1; row < grid.rowCount(); ++row) {
            // The handles are kept beside the references because the position lookup needs their
            // keys.
            const CatalogItemPtr earlier = grid.itemAt(row - 1), later = grid.itemAt(row);
            const CatalogItem &a = *earlier;
            const CatalogItem &b = *later;
            const bool sameAdded = a.added() == b.added();
            switch (SortOrder(order)) {
            case SortOrder::defaultOrder:
                // Equal numbers are allowed, so two films with the same time and number may stand
                // either way round.
                QVERIFY(a.added() > b.added() || (sameAdded && a.number() <= b.number()));
                break;
            case SortOrder::addedDesc:
                // Strictly smaller, since no two films share a position.
                QVERIFY(a.added() > b.added() || (sameAdded && position[earlier.key()] < position[later.key()]));
                break;
            case SortOrder::nameAsc:
                QVERIFY(m_filmRepository->compareByName(a, b) <= 0);
                break;
            case SortOrder::releaseDesc:
            case SortOrder::releaseAsc: {
                const auto ka = m_filmRepository->releaseSortKey(a);
                const auto kb = m_filmRepository->releaseSortKey(b);
                // Films without a date come last in both directions: a film with no key may never
                // stand before one that has a key.
                QVERIFY(ka || !kb);
                if (ka && kb && *ka != *kb) {
                    QVERIFY(SortOrder(order) == SortOrder::releaseDesc ? *ka > *kb : *ka < *kb);
                } else if (bool(ka) == bool(kb)) {
                    // Reached when both dates are equal or both are missing. A dated film followed
                    // by an undated one needs no further check.
                    QVERIFY(a.added() > b.added() || (sameAdded && m_filmRepository->compareByName(a, b) <= 0));
                }
                break;
            }
            }
        }
    }

    // Playlist films carry no added time and no release date: every order falls to its tie rule.
    void tiesFallToTheirNextRule_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("starts");
        // The file's order with the repeated titles dropped: entries 0, 1, 3 and 4.
        const QStringList playlistOrder{"İst", "Caf", "Мос", "Zor"};
        QTest::newRow("default: by number") << int(SortOrder::defaultOrder) << playlistOrder;
        QTest::newRow("added: as listed") << int(SortOrder::addedDesc) << playlistOrder;
        // By name the dotted İ sorts as an I, between C and Z, and the Cyrillic title follows the
        // Latin ones.
        const QStringList byName{"Caf", "İst", "Zor", "Мос"};
        QTest::newRow("name") << int(SortOrder::nameAsc) << byName;
        QTest::newRow("release newest: by name") << int(SortOrder::releaseDesc) << byName;
        QTest::newRow("release oldest: by name") << int(SortOrder::releaseAsc) << byName;
    }
    void tiesFallToTheirNextRule()
    {
        QFETCH(int, order);
        QFETCH(QStringList, starts);
        auto p = playlist();
        auto state = open(*p->fixture, *p->repository);
        state->changeSort(order);
        QVERIFY(!state->releaseFetchBusy());  // nothing to ask a playlist
        QStringList shown;
        // The first three letters are enough to tell the four titles apart.
        for (int row = 0; row < state->grid()->rowCount(); ++row)
            shown.append(state->grid()->itemAt(row)->name().left(3));
        QCOMPARE(shown, starts);
    }

    void theLastChosenOrderIsTheDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("opensWith");
        QTest::newRow("release oldest") << "releaseAsc" << int(SortOrder::releaseAsc);
        QTest::newRow("name") << "nameAsc" << int(SortOrder::nameAsc);
        // A stored text that names no order opens with the default one instead of failing.
        QTest::newRow("unknown text") << "byColour" << int(SortOrder::defaultOrder);
    }
    void theLastChosenOrderIsTheDefault()
    {
        QFETCH(QString, stored);
        QFETCH(int, opensWith);
        m_films->settings().setValue(setting::defaultSort, stored);
        // This state has no repository and is not started, so the order must already be read from
        // the settings when it is constructed.
        QCOMPARE(CatalogScreenState(m_films->services()).sortIndex(), opensWith);

        auto state = openFilms();
        // Choosing an order stores it at once, and the next state built from the same settings
        // picks it up.
        state->changeSort(int(SortOrder::addedDesc));
        QCOMPARE(m_films->settings().stringValue(setting::defaultSort), QStringLiteral("addedDesc"));
        QCOMPARE(CatalogScreenState(m_films->services()).sortIndex(), int(SortOrder::addedDesc));
    }

    void releaseOrdersFetchAtMost36DatesAndStopOnTheRateLimit()
    {
        test::CatalogFixture small(options(40, 80));
        auto repository = small.repository(small.xtreamProfile(), 0);
        auto state = open(small, *repository);
        state->changeSort(int(SortOrder::releaseDesc));
        // The fetch is already marked busy when changeSort returns, so the wait below cannot end
        // before it has begun.
        QVERIFY(state->releaseFetchBusy());
        QVERIFY(QTest::qWaitFor([&] { return !state->releaseFetchBusy(); }, 30000));
        // 80 films would allow more requests, but one change of order stops at 36.
        QCOMPARE(small.server().requestCount("get_vod_info"), 36);

        // The server's count carries on from the first fetch: 36 + 1 = 37, so the first refusal
        // ends the second fetch.
        small.server().addFault({.match = "get_vod_info", .status = 429});
        // The spy starts after the first fetch, so it counts only what the refused one reports.
        QSignalSpy snack(state.get(), &CatalogScreenState::snack);
        state->changeSort(int(SortOrder::releaseAsc));
        QVERIFY(QTest::qWaitFor([&] { return !state->releaseFetchBusy(); }, 30000));
        QCOMPARE(small.server().requestCount("get_vod_info"), 37);
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.first().first().toString(), tovik::tr("xtream_api_provider_taking_too_many_requests"));
        QCOMPARE(state->sortIndex(), int(SortOrder::releaseAsc));  // the order stays
        repository->disposeRepository();
    }

    void aLockedCategoryOpensOnlyOnceThePinWasGiven()
    {
        test::CatalogFixture fixture;
        auto repository = fixture.repository(fixture.xtreamProfile(), 0);
        auto state = open(fixture, *repository);
        const QString locked = repository->sectionFor(CatalogMode::movies)->categories[1].id;
        // Locked after the state has opened, so the state must look at the lock when the category
        // is chosen, not only at load time.
        fixture.block({locked}, QStringLiteral("lock"));
        QSignalSpy asked(state.get(), &CatalogScreenState::categoryLocked);

        state->chooseCategory(locked);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toString(), locked);
        // A refused choice leaves the selection where it was; the signal carries the category's id
        // so that it can be tried again after the prompt.
        QCOMPARE(state->selectedFilter(), QStringLiteral("all"));
        // unlockCategory checks the lock again itself, so calling it without the PIN changes
        // nothing.
        state->unlockCategory(locked);  // the prompt was cancelled: nothing unlocked
        QCOMPARE(state->selectedFilter(), QStringLiteral("all"));

        fixture.filter().setParentalUnlocked(true);  // what the prompt does on the right PIN
        state->unlockCategory(locked);
        QCOMPARE(state->selectedFilter(), locked);
        QVERIFY(state->grid()->rowCount() > 0);
        repository->disposeRepository();
    }

    void openingRecordsKeepWatchingAndOpensThePageThatFits()
    {
        auto state = openFilms();
        // Taken before the page opens, so the checks below compare with the film itself and not
        // with whatever row 4 holds later.
        const CatalogItemPtr film = state->grid()->itemAt(4);
        state->openItem(4);
        QCOMPARE(state->keepWatchingIds().first(), film->id());
        QCOMPARE(m_pages->lastRoute(), QStringLiteral("detail"));
        // The page gets the very repository the catalogue uses, not a second one for the same
        // profile.
        QCOMPARE(m_pages->lastArguments().value("repository").value<QObject *>(), m_filmRepository.get());
        QCOMPARE(m_pages->lastArguments().value("item").value<CatalogItemPtr>(), film);

        // What changed on the page is read again when it closes.
        m_films->userData().toggleFavorite(m_films->xtreamProfile().id, film->id());
        m_pages->closeLast();
        QVERIFY(QTest::qWaitFor([&] { return state->favoriteIds().contains(film->id()); }));

        // A separate fixture with 12 channels; its store is fresh, so the watch list checked
        // further down holds only the channel opened here.
        test::CatalogFixture fixture(options(12, 60));
        auto repository = fixture.repository(fixture.xtreamProfile(), 0);
        auto live = open(fixture, *repository, QStringLiteral("live"));
        QString category;
        // Looks for the category with the most channels, because the test opens row 1 and needs at
        // least two rows there.
        int most = 0;
        const CatalogSection channels = *repository->sectionFor(CatalogMode::live);
        for (const Category &c : channels.categories) {
            if (c.count > most) {
                most = c.count;
                category = c.id;
            }
        }
        QVERIFY(most >= 2);
        live->chooseCategory(category);
        const CatalogItemPtr channel = live->grid()->itemAt(1);
        // The second row is opened so that a player that always started with the first channel
        // would be noticed.
        live->openItem(1);
        QCOMPARE(m_pages->lastRoute(), QStringLiteral("livePlayer"));
        const QVariantMap arguments = m_pages->lastArguments();
        QCOMPARE(arguments.value("profileId").toString(), fixture.xtreamProfile().id);
        QCOMPARE(arguments.value("startChannelId").toString(), channel->id());
        QCOMPARE(arguments.value("categoryId").toString(), category);
        // The player gets all 12 channels along with the category's id, not just the channels of
        // the category it was opened from.
        QCOMPARE(arguments.value("liveLists").value<CatalogSection>().items.size(), 12);
        QCOMPARE(fixture.userData().continueWatchingIds(fixture.xtreamProfile().id), QStringList{channel->id()});

        live->openMultiView();
        QCOMPARE(m_pages->lastRoute(), QStringLiteral("multiView"));
        QCOMPARE(m_pages->lastArguments().value("liveLists").value<CatalogSection>().items.size(), 12);
        repository->disposeRepository();
    }

    void removingAFilmRemovesEveryCopyOfIt()
    {
        auto p = playlist();
        // Opening a state loads the repository, which the section read below depends on. The
        // entries are added after that, so another state is opened to see them.
        auto state = open(*p->fixture, *p->repository);
        const CatalogSection section = *p->repository->sectionFor(CatalogMode::movies);
        const QString profile = p->repository->profile().id;
        UserDataStore data = p->fixture->userData();
        for (const CatalogItemPtr &item : section.items)
            data.addToContinueWatching(profile, item->id());
        auto reopened = open(*p->fixture, *p->repository);
        reopened->chooseCategory("__continue");
        // Finds the row by name since the sort order decides where it stands; -1 means that the
        // film is not listed.
        const int cafe = [&] {
            for (int row = 0; row < reopened->grid()->rowCount(); ++row) {
                if (reopened->grid()->itemAt(row)->name().startsWith("Caf"))
                    return row;
            }
            return -1;
        }();
        QVERIFY(cafe >= 0);
        QCOMPARE(reopened->removalText(cafe),
                 trArgs("catalog_remove_0_from_keep_watching", {reopened->grid()->itemAt(cafe)->name()}));
        reopened->removeFromKeepWatching(cafe);
        QStringList left;
        // Turns the ids left in the store back into names, so the check covers what was saved and
        // not only what the grid shows.
        for (const QString &id : data.continueWatchingIds(profile)) {
            for (const CatalogItemPtr &item : section.items) {
                if (item->id() == id)
                    left.append(item->name());
            }
        }
        left.sort();
        // Six films less the two Café entries leave four. Both Zorro entries stay, as they are
        // copies of another title. The order is by character code: Z, then İ, then the Cyrillic М.
        QCOMPARE(left, (QStringList{"Zorro", "Zorro", "İstanbul Geceleri", "Москва слезам не верит"}));

        // A channel goes alone.
        open(*p->fixture, *p->repository, QStringLiteral("live"));
        // The state opened just above is dropped at once; it was needed only to load the channels.
        const CatalogSection channels = *p->repository->sectionFor(CatalogMode::live);
        for (const CatalogItemPtr &item : channels.items)
            data.addToContinueWatching(profile, item->id());
        auto live = open(*p->fixture, *p->repository, QStringLiteral("live"));
        live->chooseCategory("__continue");
        // The store now holds four films and three channels, but in live mode only the channels
        // are listed.
        QCOMPARE(live->grid()->rowCount(), 3);
        const QString removed = live->grid()->itemAt(0)->id();
        live->removeFromKeepWatching(0);
        QCOMPARE(live->grid()->rowCount(), 2);
        QVERIFY(!live->keepWatchingIds().contains(removed));
    }

    void switchingTheModeResetsTheEntryAndKeepsTheQuery()
    {
        auto p = playlist();
        auto state = open(*p->fixture, *p->repository, QStringLiteral("live"));
        QCOMPARE(state->grid()->rowCount(), 3);
        state->chooseCategory("__favorites");
        // An entry other than "all" and a query are both set before the switch, so it is visible
        // which one is reset and which one is kept.
        state->setQuery("o");
        // On a state that is already started, setMode begins the load itself, with no second
        // start().
        state->setMode(QStringLiteral("movies"));
        QVERIFY(QTest::qWaitFor([&] { return !state->loading(); }));
        QCOMPARE(state->selectedFilter(), QStringLiteral("all"));
        QCOMPARE(state->query(), QStringLiteral("o"));
        QCOMPARE(state->grid()->rowCount(), 2);  // Café Society and Zorro, one copy each
        QCOMPARE(state->searchHint(), tovik::tr("search_movies"));
    }

    // The home's rows show films whose indexes are still being built: a catalogue opened
    // then waits for them and shows every film once they are in.
    void aCatalogueOpenedWhileItsFilmsIndexShowsThemAllOnceDone()
    {
        test::CatalogFixture fixture(options(3, 500));
        test::HeldIndexes held;
        // Must be set before the repository is made, or its indexes would not be held back.
        fixture.heldIndexes = &held;
        auto repository = fixture.repository();
        // The showcase delivers films while the index is held, which is the situation the home's
        // rows create.
        QVERIFY(!test::await(repository->loadShowcase(CatalogMode::movies)).items.isEmpty());
        QVERIFY(repository->isIndexing(CatalogMode::movies));
        QVERIFY(!repository->recentlyAdded(CatalogMode::movies).isEmpty());

        // open() cannot be used here, since it waits for loading to end and that happens only
        // after release().
        auto state = std::make_unique<CatalogScreenState>(fixture.services());
        state->setRepository(repository.get());
        state->setMode(QStringLiteral("movies"));
        state->start();
        // Gives the state a chance to finish too early; it must still be loading, with no rows,
        // after the events have run.
        QCoreApplication::processEvents();
        QVERIFY(state->loading());
        QCOMPARE(state->grid()->rowCount(), 0);

        held.release();
        QVERIFY(QTest::qWaitFor([&] { return !state->loading(); }));
        QVERIFY(state->error().isEmpty());
        // The grid has one row per title, while the section must hold all 500 films.
        const qsizetype titles = repository->dedupedItems(CatalogMode::movies).size();
        QVERIFY(titles > 0);
        QCOMPARE(state->grid()->rowCount(), titles);
        QCOMPARE(repository->sectionFor(CatalogMode::movies)->items.size(), 500);
        repository->disposeRepository();
    }

    void aFailedLoadShowsItsMessageUntilARetryWorks()
    {
        test::CatalogFixture fixture;
        // Set before the state opens, so the very first load fails. open() still returns, because
        // a failed load ends loading too.
        fixture.server().addFault({.match = "get_vod_streams", .status = 500});
        auto repository = fixture.repository(fixture.xtreamProfile(), 0);
        auto state = open(fixture, *repository);
        QVERIFY(!state->error().isEmpty());
        QVERIFY(!state->error().contains("pass"));
        fixture.server().clearFaults();
        // The old message goes as soon as the retry begins, and the second check shows that the
        // finished load did not bring it back.
        state->reload();
        QVERIFY(state->error().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !state->loading(); }));
        QVERIFY(state->error().isEmpty());
        QCOMPARE(state->grid()->rowCount(), repository->dedupedItems(CatalogMode::movies).size());
        repository->disposeRepository();
    }

    void aFailedRefreshKeepsTheListAndSaysSo()
    {
        test::CatalogFixture fixture;
        auto repository = fixture.repository(fixture.xtreamProfile(), 0);
        auto state = open(fixture, *repository);
        QVERIFY(QTest::qWaitFor([&] { return !state->loading(); }));
        const int rows = state->grid()->rowCount();
        QVERIFY(rows > 0);
        QSignalSpy snack(state.get(), &CatalogScreenState::snack);
        // Added only after a load that worked, so there is a list to keep.
        fixture.server().addFault({.match = "get_vod_streams", .status = 500});
        state->reload();
        QVERIFY(QTest::qWaitFor([&] { return !state->loading(); }));
        // With rows to show, the failure becomes one passing message. error() stays empty, unlike
        // after a failed first load, and the rows remain.
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack.first().first().toString(), tovik::tr("xtream_api_something_temporarily_wrong_at_provider"));
        QVERIFY(state->error().isEmpty());
        QCOMPARE(state->grid()->rowCount(), rows);
        repository->disposeRepository();
    }

    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("tile");
        QTest::addColumn<int>("columns");
        QTest::newRow("medium posters") << 1000.0 << 172.0 << 5;
        // At the same width of 1000, tiles of 186 instead of 172 bring the columns from 5 down to
        // 4.
        QTest::newRow("channels") << 1000.0 << 186.0 << 4;
        // There is at least one column, even when a single tile is wider than the space.
        QTest::newRow("narrower than a tile") << 100.0 << 172.0 << 1;
    }
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(double, tile);
        QFETCH(int, columns);
        QCOMPARE(CatalogScreenState::gridColumns(width, 24, tile), columns);
    }
};

}  // namespace tovik

QTEST_MAIN(tovik::CatalogScreenStateTest)
#include "tst_catalog_screen_state.moc"
