/*
 * Drives the home screen's state object without a window, against a fixture that supplies a
 * server, settings, user data, a clock and timers. A test builds the fixture first, then usually a
 * repository and the state over it, so that they are destroyed in the opposite order and the state
 * never outlives what it uses. Timed behaviour moves when a test calls fixture.timers.advance(),
 * while requests and setting changes arrive through the event loop and are awaited with the QTRY
 * macros or settle(). Pages the state opens are not shown but recorded in fixture.pages.pushed,
 * where the tests read route and arguments.
 */
#include "home_fixture.h"
#include "screens/home_texts.h"
#include "screens/sport_event_list_model.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovik;
using namespace tovik::test;

namespace {

// Built without a time zone, so it is noon in local time wherever the test runs.
const QDateTime kNoon(QDate(2026, 5, 4), QTime(12, 0));

// Made by hand, as the rails hold films and series but no episodes. Its type is episode while its
// mode is series, so openItem() must look at the type to send it to the player and not to the
// detail page a series gets.
CatalogItemPtr episodeItem()
{
    CatalogItemFields item;
    item.id = QStringLiteral("episode_77");
    item.name = QStringLiteral("Pilot");
    item.url = QStringLiteral("http://127.0.0.1/series/user/pass/77.mkv");
    item.type = CatalogType::episode;
    item.mode = CatalogMode::series;
    return makeItem(item);
}

}  // namespace

// QtTest runs each private slot as a test, in the order declared here. The tests make their own
// fixture, so none depends on settings or pages left by an earlier one.
class HomeScreenStateTest : public QObject {
    Q_OBJECT

    TestHome m_home;

private slots:
    void startLoadFillsTheRowsAndLoadsSport();
    void rowsShowOnceTheFirstSectionIsInAndMarkRailsStillLoading();
    void failedStartLoadStopsAndIsRetried();
    void clockAndDateFollowTheSettings();
    void searchIsDebouncedOverALargeCatalogue();
    void searchWaitsForASectionStillIndexing();
    void sportsRowSwitchedOnLaterIsFetchedOnce();
    void openingItemsRecordsKeepWatchingAndOpensTheirPage();
    void sportEventsOpenThroughTheParentalRules();
    void aMatchedChannelBlockedLaterLosesItsMark();
    void dockAndTopBarOpenTheirPages();
    void refreshOfAllListsRunsOnceAndTellsItsOutcome();
};

// The checks after startedHome() do not wait, so they hold only if that call returns with the rows
// and the sport events already settled.
void HomeScreenStateTest::startLoadFillsTheRowsAndLoadsSport()
{
    HomeFixture fixture;
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);

    QCOMPARE(home->error(), QString());
    QVERIFY(!home->busy());
    QVERIFY(home->newMovies()->count() > 0);
    QVERIFY(home->newSeries()->count() > 0);
    // One request each for live, films and series; a section fetched twice would make it 4.
    QCOMPARE(fixture.catalogueRequests(), 3);
    // Sport events matched, sorted and cut to the limit.
    QVERIFY(home->sportsRequested());
    QCOMPARE(home->sportsError(), QString());
    QVERIFY(home->sportEvents()->count() > 0);

    // The limit is lowered after the load, with no reload asked for: the row has to follow the
    // setting by itself, and the listing must hold at least two events for the count to stop at 2.
    fixture.settings().setValue(setting::matchLimit, 2);
    QTRY_COMPARE(home->sportEvents()->count(), 2);
}

void HomeScreenStateTest::aMatchedChannelBlockedLaterLosesItsMark()
{
    // Only the channel in category 7 is to be blocked below. The one in category 8 keeps the live
    // list from becoming empty, so the mark is lost through the block and not for want of
    // channels.
    HomeFixture fixture;
    // A channel the listing names, in a category of its own.
    fixture.server->setActionBody("get_live_streams",
                                  R"([{"stream_id": 1, "name": "Arena Sport", "category_id": "7"},
                                      {"stream_id": 2, "name": "Haber", "category_id": "8"}])");
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);
    SportEventListModel &row = *home->sportEvents();
    // Reads the role from the model again at each call, because the same lambda is used before the
    // block and then polled after it.
    const auto matchedCount = [&] {
        int matched = 0;
        for (int i = 0; i < row.rowCount(); ++i)
            matched += row.data(row.index(i), SportEventListModel::MatchedRole).toBool() ? 1 : 0;
        return matched;
    };
    QVERIFY(matchedCount() > 0);

    // The PIN, the switch and the blocked category are three separate writes, and the marks need
    // not be gone when the last one returns, hence the polling.
    fixture.settings().setValue(setting::parentalPin, QStringLiteral("1234"));
    fixture.settings().setValue(setting::parentalOn, true);
    fixture.settings().setBlockedCategories({QStringLiteral("7")});
    QTRY_COMPARE(matchedCount(), 0);
}

void HomeScreenStateTest::rowsShowOnceTheFirstSectionIsInAndMarkRailsStillLoading()
{
    HomeFixture fixture;
    auto repository = fixture.repository();
    // Built by hand rather than with startedHome(), since the listener has to be connected before
    // start() for the first loadChanged to be caught.
    auto home = std::make_unique<HomeScreenState>(fixture.services());
    home->setRepository(repository.get());
    // The defaulted comparison is what lets QCOMPARE and QList::contains() work on whole
    // snapshots.
    struct Seen {
        bool busy, movies, series;
        bool operator==(const Seen &) const = default;
    };
    QList<Seen> seen;
    // Takes the three flags at the moment of each signal. Reading them after the load would show
    // only the final state and hide the steps between.
    connect(home.get(), &HomeScreenState::loadChanged, home.get(), [&] {
        seen.append({home->busy(), home->moviesLoading(), home->seriesLoading()});
    });
    home->start();
    HomeFixture::settle(*home);

    // Sections come in turn: live, films, series.
    QCOMPARE(seen.first(), (Seen{true, true, true}));
    // Once live is in, busy falls while both rails still load: {false, true, true}. Once films are
    // in, only series is left: {false, false, true}. contains() is used for these two because
    // further signals with other or equal flags may come between them.
    QVERIFY(seen.contains(Seen{false, true, true}));
    QVERIFY(seen.contains(Seen{false, false, true}));
    QCOMPARE(seen.last(), (Seen{false, false, false}));
    QVERIFY(home->newSeries()->count() > 0);
}

// Separates two things that finish at different times: a section's list, which fills its rail, and
// its index, which the search needs. The indexes are held back by hand so that the gap lasts as
// long as the test wants.
void HomeScreenStateTest::searchWaitsForASectionStillIndexing()
{
    HomeFixture fixture;
    // Declared before the repository and the state, so it is still alive when they are destroyed,
    // and handed to the fixture before the repository is made.
    HeldIndexes held;
    fixture.heldIndexes = &held;
    auto repository = fixture.repository();
    auto home = std::make_unique<HomeScreenState>(fixture.services());
    home->setRepository(repository.get());
    home->start();
    // Live comes first in the load, so its index is awaited and let go alone. Films and series
    // then run into the hold, as the checks below confirm.
    QVERIFY(QTest::qWaitFor([&] { return held.holds(CatalogMode::live); }));
    held.release(CatalogMode::live);
    // Both rails show while films and series still index; the start load is done.
    QVERIFY(QTest::qWaitFor([&] { return !home->loading(); }));
    QVERIFY(held.holds(CatalogMode::movies) && held.holds(CatalogMode::series));
    QVERIFY(home->newMovies()->count() > 0 && home->newSeries()->count() > 0);
    QVERIFY(!home->moviesLoading() && !home->seriesLoading());
    QVERIFY(home->searchWaiting());

    // A search that would miss the films waits for them instead of answering without.
    const QString word = home->newMovies()->itemAt(0)->name().section(u' ', 0, 0);
    // The word is the first one of a film's name, so a correct answer must include at least that
    // film.
    home->onSearchChanged(word);
    // The 200 ms of the debounce have passed and the query is taken over, yet the results stay
    // empty: the wait seen here is for the index, not for the timer.
    fixture.timers.advance(200);
    QCOMPARE(home->query(), word);
    QVERIFY(home->searchResults()->isEmpty());

    // Without an argument it lets go of all that is still held, here films and series.
    held.release();
    QTRY_VERIFY(!home->searchWaiting());
    // The same word asked of the repository directly shows that films do match it. Without this
    // the test could pass on a word that finds no film at all.
    const QList<CatalogItemPtr> found = repository->searchCatalog(word);
    QVERIFY(std::any_of(found.cbegin(), found.cend(),
                        [](const CatalogItemPtr &item) { return item->mode() == CatalogMode::movies; }));
    HomeSearchResults &results = *home->searchResults();
    QVERIFY(!results.isEmpty());
    QCOMPARE(results.data(results.index(0), HomeSearchResults::KindRole).toString(), QStringLiteral("heading"));
}

// Live is the first list asked for, so a fault there shows that the later ones are not tried,
// while sport, which is loaded apart from them, still is.
void HomeScreenStateTest::failedStartLoadStopsAndIsRetried()
{
    HomeFixture fixture;
    fixture.server->addFault({.match = "get_live_streams", .status = 500});
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);

    QVERIFY(!home->error().isEmpty());
    // The text is meant for the screen, so it must not quote "pass", the part that follows the
    // user in addresses such as the one in episodeItem().
    QVERIFY(!home->error().contains(QLatin1String("pass")));
    QCOMPARE(fixture.server->requestCount("get_vod_streams"), 0);  // the sequence stopped
    QVERIFY(home->sportsRequested());  // sport is still loaded

    // The fault has to go before the retry, or the same request would fail again.
    fixture.server->clearFaults();
    home->loadAtStart();
    // Checked before the event loop runs: loadAtStart() must set loading and drop the old error at
    // once, not when the answer comes.
    QVERIFY(home->loading());
    QCOMPARE(home->error(), QString());
    HomeFixture::settle(*home);
    QCOMPARE(home->error(), QString());
    QVERIFY(home->newMovies()->count() > 0);
}

void HomeScreenStateTest::clockAndDateFollowTheSettings()
{
    struct Case {
        QTime time;
        bool clock24;
        const char *text;
    };
    // The 12-hour clock has no hour 0, so 00:05 becomes 12:05 AM and 12:30 stays 12:30 PM. The
    // 24-hour form pads the hour, giving 09:07, where the 12-hour form further down gives 9:08 AM
    // without a zero.
    const Case cases[] = {
        {QTime(0, 5), false, "12:05 AM"},   {QTime(12, 30), false, "12:30 PM"}, {QTime(9, 7), true, "09:07"},
        {QTime(23, 59), false, "11:59 PM"}, {QTime(0, 5), true, "00:05"},
    };
    HomeFixture fixture;
    for (const Case &c : cases)
        QCOMPARE(clockText(c.time, c.clock24), QString::fromUtf8(c.text));
    QCOMPARE(homeDateText(QDate(2026, 3, 5), QStringLiteral("numeric")), QStringLiteral("05.03.2026"));
    // Direction marks are invisible characters in the text; left in, they would make two strings
    // that look the same compare as different.
    QCOMPARE(test::withoutDirectionMarks(homeDateText(QDate(2026, 5, 9), QStringLiteral("short"))),
             QStringLiteral("May 09, 2026"));
    // A month outside 1 to 12 gives an empty text.
    QCOMPARE(monthName(13), QString());

    // The screen's texts follow the clock's tick and the settings.
    fixture.clock.setNow(QDateTime(QDate(2026, 5, 4), QTime(9, 7, 50)));
    // No repository is set: the clock and the date must work from start() on without a catalogue.
    HomeScreenState home(fixture.services());
    home.start();
    QCOMPARE(home.clockText(), QStringLiteral("09:07"));
    QCOMPARE(test::withoutDirectionMarks(home.dateText()), QStringLiteral("May 04, 2026"));
    // Twenty seconds after 09:07:50 it is 09:08:10, so the minute turns within this step and the
    // text has to change with it.
    fixture.timers.advance(20000);
    QCOMPARE(home.clockText(), QStringLiteral("09:08"));
    fixture.settings().setValue(setting::clock24, false);
    fixture.settings().setValue(setting::dateFormat, QStringLiteral("numeric"));
    // Only the first comparison waits. By the time the clock shows the new form, the date, changed
    // in the same turn, must have followed too.
    QTRY_COMPARE(home.clockText(), QStringLiteral("9:08 AM"));
    QCOMPARE(home.dateText(), QStringLiteral("04.05.2026"));
}

void HomeScreenStateTest::searchIsDebouncedOverALargeCatalogue()
{
    // The size has to be given to the fixture's constructor, so the options are filled in before
    // it.
    fake::ProviderOptions options;
    options.movies = 150000;
    HomeFixture fixture(options);
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);
    const QString name = home->newMovies()->itemAt(0)->name();
    const QString word = name.section(u' ', 0, 0);

    // Typed and cleared within the debounce: no search runs.
    home->onSearchChanged(word.left(1));
    fixture.timers.advance(100);
    home->onSearchChanged(word.left(2));
    // Only 100 ms and then 150 ms pass between the inputs, each less than the 200 ms of the
    // debounce, but 250 ms in all. A wait that was not restarted by the second input would have
    // fired here.
    fixture.timers.advance(150);
    // Spaces alone count as an empty search, so the query stays empty even after another 500 ms.
    home->onSearchChanged(QStringLiteral("  "));
    fixture.timers.advance(500);
    QCOMPARE(home->query(), QString());
    QVERIFY(home->searchResults()->isEmpty());

    QSignalSpy queries(home.get(), &HomeScreenState::queryChanged);
    home->onSearchChanged(QStringLiteral(" ") + word + QStringLiteral(" "));
    // Pins the limit exactly: nothing at 199 ms, the query at 200 ms. The spaces typed around the
    // word are cut off, and the change is signalled once.
    fixture.timers.advance(199);
    QCOMPARE(home->query(), QString());
    fixture.timers.advance(1);
    QCOMPARE(home->query(), word);
    QCOMPARE(queries.size(), 1);

    // One list: a heading per mode found, then rows of tiles, each item once.
    HomeSearchResults &results = *home->searchResults();
    // No view is there to give the list a width, so the test sets one before it counts rows and
    // tiles.
    results.setAvailableWidth(1000);
    const QList<CatalogItemPtr> found = repository->searchCatalog(word);
    QVERIFY(!found.isEmpty());
    int tiles = 0;
    QStringList headings;
    // A heading row adds its title, any other row the number of items it carries, so tiles ends as
    // the sum over all tile rows and can be held against what the repository finds.
    for (int row = 0; row < results.rowCount(); ++row) {
        const QModelIndex index = results.index(row);
        if (results.data(index, HomeSearchResults::KindRole) == QStringLiteral("heading"))
            headings << results.data(index, HomeSearchResults::TitleRole).toString();
        else
            tiles += int(results.data(index, HomeSearchResults::ItemsRole).toList().size());
    }
    QCOMPARE(tiles, found.size());
    // The number in the heading is the count of films found, not of rows: 12 films give "Films
    // (12)".
    const qsizetype films = std::count_if(
        found.begin(), found.end(), [](const CatalogItemPtr &item) { return item->mode() == CatalogMode::movies; });
    QVERIFY(headings.contains(QStringLiteral("Films (%1)").arg(films)));
    QVERIFY(results.rowCount() < 1000);  // rows of tiles, not one row per item

    // Emptied (the clear button): no results at once.
    home->onSearchChanged(QString());
    // The timers are not advanced before these checks, so clearing the field must skip the
    // debounce.
    QCOMPARE(home->query(), QString());
    QVERIFY(results.isEmpty());
}

void HomeScreenStateTest::sportsRowSwitchedOnLaterIsFetchedOnce()
{
    HomeFixture fixture;
    // Switched off before the state is made, so the start load itself must already leave sport
    // out.
    fixture.settings().setValue(setting::showMatchesRow, false);
    auto repository = fixture.repository();
    int loads = 0;
    auto home = fixture.startedHome(*repository);
    // Counts the signals sent while sport is loading, not those that report the end, so one fetch
    // adds 1.
    connect(home.get(), &HomeScreenState::sportsChanged, this, [&] { loads += home->sportsLoading() ? 1 : 0; });

    // Another setting changed while the row is off: once the screen has followed it, and the
    // turn after, nothing is fetched.
    const QString clock = home->clockText();
    // That nothing is fetched cannot be polled for. The clock text is used as a sign instead: once
    // it has changed, the setting has reached the state, and a fetch wrongly caused by it would
    // have been started.
    fixture.settings().setValue(setting::clock24, !fixture.settings().boolValue(setting::clock24));
    QTRY_VERIFY(home->clockText() != clock);
    QCoreApplication::processEvents();
    QVERIFY(!home->sportsRequested());

    // Switched on, and another setting changed in the same turn: one fetch.
    fixture.settings().setValue(setting::showMatchesRow, true);
    fixture.settings().setValue(setting::matchLimit, 3);
    QTRY_VERIFY(home->sportsRequested());
    HomeFixture::settle(*home);
    // The two settings changed in one turn must be joined into one fetch, and that fetch must
    // already use the new limit of 3.
    QCOMPARE(loads, 1);
    QCOMPARE(home->sportEvents()->count(), 3);
}

void HomeScreenStateTest::openingItemsRecordsKeepWatchingAndOpensTheirPage()
{
    HomeFixture fixture;
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);
    // The fourth channel, not the first, so that a page opened on the first channel by default
    // would not pass for the right one.
    const CatalogItemPtr channel = repository->sectionFor(CatalogMode::live)->items.at(3);
    const CatalogItemPtr film = home->newMovies()->itemAt(0);
    const CatalogItemPtr series = home->newSeries()->itemAt(0);
    const CatalogItemPtr episode = episodeItem();

    home->openItem(channel);
    // The pair is copied out, so route and args stay valid as further pages are added to the list.
    // The later std::tie calls assign into these same two variables.
    auto [route, args] = fixture.pages.pushed.last();
    QCOMPARE(route, QStringLiteral("livePlayer"));
    QCOMPARE(args.value("profileId").toString(), fixture.profile.id);
    QCOMPARE(args.value("startChannelId").toString(), channel->id());
    // Opened from home, the player gets the whole live list: category "all", no channel query, and
    // as many items as the section has.
    QCOMPARE(args.value("categoryId").toString(), QStringLiteral("all"));
    QCOMPARE(args.value("channelQuery").toString(), QString());
    QCOMPARE(args.value("liveLists").value<CatalogSection>().items.size(),
             repository->sectionFor(CatalogMode::live)->items.size());

    home->openItem(film);
    std::tie(route, args) = fixture.pages.pushed.last();
    QCOMPARE(route, QStringLiteral("detail"));
    QCOMPARE(args.value("repository").value<QObject *>(), repository.get());
    QCOMPARE(args.value("item").value<CatalogItemPtr>(), film);

    // Opens by rail name and position instead of by item; position 0 must be the series taken from
    // the model above.
    home->openRailItem(QStringLiteral("series"), 0);
    QCOMPARE(fixture.pages.pushed.last().first, QStringLiteral("detail"));
    QCOMPARE(fixture.pages.pushed.last().second.value("item").value<CatalogItemPtr>(), series);

    home->openItem(episode);
    std::tie(route, args) = fixture.pages.pushed.last();
    QCOMPARE(route, QStringLiteral("player"));
    QCOMPARE(args.value("url").toString(), episode->url());
    QCOMPARE(args.value("title").toString(), QStringLiteral("Pilot"));
    // The episode goes to the player with its address and title alone, starting at 0, without the
    // keys that would tie it to a profile or item.
    QVERIFY(!args.contains("profileId"));
    QVERIFY(!args.contains("itemId"));
    QCOMPARE(args.value("startPosition").toDouble(), 0.0);

    // Every kind went to the front of keep watching, latest first.
    QCOMPARE(fixture.userData().continueWatchingIds(fixture.profile.id),
             (QStringList{episode->id(), series->id(), film->id(), channel->id()}));

    // A favourite toggled on the page opened is shown when it closes.
    fixture.userData().toggleFavorite(fixture.profile.id, film->id());
    // The favourite was written to the user data and not through the state, which therefore has to
    // read it again once the page is finished.
    fixture.pages.finish();
    QTRY_VERIFY(home->favouriteIds().contains(film->id()));
}

void HomeScreenStateTest::sportEventsOpenThroughTheParentalRules()
{
    HomeFixture fixture;
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);
    const QList<CatalogItemPtr> channels = repository->sectionFor(CatalogMode::live)->items;
    const CatalogItemPtr target = channels.at(5);

    // The event carries a channel name but no matched channel, so openSportEvent() has to find the
    // channel by that name.
    SportEvent event;
    event.homeName = QStringLiteral("A");
    event.awayName = QStringLiteral("B");
    event.start = kNoon;
    event.channels = {target->name()};

    home->openSportEvent(event);
    auto [route, args] = fixture.pages.pushed.last();
    QCOMPARE(route, QStringLiteral("livePlayer"));
    QCOMPARE(args.value("startChannelId").toString(), target->id());
    QCOMPARE(fixture.userData().continueWatchingIds(fixture.profile.id).value(0), target->id());

    // No names and no match: the first channel, with an empty channel query, nothing recorded.
    SportEvent unnamed = event;
    unnamed.channels.clear();
    home->openSportEvent(unnamed);
    std::tie(route, args) = fixture.pages.pushed.last();
    QCOMPARE(args.value("startChannelId").toString(), channels.first()->id());
    QCOMPARE(args.value("channelQuery").toString(), QString());
    // Still the one entry from the first event: falling back to the first channel is not a choice
    // of the user and is not recorded.
    QCOMPARE(fixture.userData().continueWatchingIds(fixture.profile.id).size(), 1);

    // A match made before its category was blocked opens no blocked channel.
    SportEvent matched = event;
    // The match is put in by hand, as one made earlier would be. It must be held against the rules
    // again on opening and not be used as it stands.
    matched.channel = target;
    fixture.settings().setValue(setting::parentalPin, QStringLiteral("1234"));
    fixture.settings().setValue(setting::parentalMode, QStringLiteral("hide"));
    fixture.settings().setValue(setting::parentalOn, true);
    fixture.settings().setBlockedCategories({target->categoryId()});
    const int opened = int(fixture.pages.pushed.size());
    home->openSportEvent(matched);
    // One page more, so the event still opens something: another channel takes the place of the
    // blocked one.
    QCOMPARE(fixture.pages.pushed.size(), opened + 1);
    const QString opensNow = fixture.pages.pushed.last().second.value("startChannelId").toString();
    QVERIFY(opensNow != target->id());
    // Asked for again after the block, because the channels list at the top was copied before it
    // and still holds the blocked channel.
    const CatalogSection visible = *repository->sectionFor(CatalogMode::live);
    QVERIFY(std::any_of(visible.items.begin(), visible.items.end(),
                        [&](const CatalogItemPtr &item) { return item->id() == opensNow; }));

    // Without a live list: a notice for 2.6 s, no page.
    HomeFixture empty;
    empty.server->addFault({.match = "get_live_streams", .status = 500});
    auto emptyRepository = empty.repository();
    auto emptyHome = empty.startedHome(*emptyRepository);
    emptyHome->openSportEvent(event);
    QVERIFY(empty.pages.pushed.isEmpty());
    QCOMPARE(emptyHome->noticeText(), QStringLiteral("The channel list is not ready yet"));
    // Read one step before and at the limit: 2599 ms still shows the notice, 2600 ms clears it.
    empty.timers.advance(2599);
    QVERIFY(!emptyHome->noticeText().isEmpty());
    empty.timers.advance(1);
    QCOMPARE(emptyHome->noticeText(), QString());
}

void HomeScreenStateTest::dockAndTopBarOpenTheirPages()
{
    HomeFixture fixture;
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);
    // The expected arguments hold this pointer, so they match only if the page receives this same
    // repository and not another one.
    CatalogRepository *const repo = repository.get();

    struct Case {
        std::function<void()> open;
        QString route;
        QVariantMap args;
    };
    const QList<Case> cases = {
        {[&] { home->openCatalog("live"); }, "catalog", {{"repository", QVariant::fromValue(repo)}, {"mode", "live"}}},
        {[&] { home->openCatalog("movies"); },
         "catalog",
         {{"repository", QVariant::fromValue(repo)}, {"mode", "movies"}}},
        {[&] { home->openCatalog("series"); },
         "catalog",
         {{"repository", QVariant::fromValue(repo)}, {"mode", "series"}}},
        {[&] { home->openSettings(); }, "settings", {{"repository", QVariant::fromValue(repo)}}},
        {[&] { home->openDownloads(); }, "downloads", {}},
        {[&] { home->openSubscription(); }, "subscription", {{"repository", QVariant::fromValue(repo)}}},
    };
    // Route and the whole argument map are compared, so a surplus argument fails as well as a
    // missing one.
    for (const Case &c : cases) {
        c.open();
        QCOMPARE(fixture.pages.pushed.last().first, c.route);
        QCOMPARE(fixture.pages.pushed.last().second, c.args);
    }
    // A mode that names no section opens nothing: the count stays at the 6 pages of the cases
    // above.
    home->openCatalog("tovik");
    QCOMPARE(fixture.pages.pushed.size(), cases.size());

    QSignalSpy accounts(home.get(), &HomeScreenState::accountsRequested);
    // Accounts are asked for by signal and add no page of their own.
    home->openAccounts();
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(fixture.pages.pushed.size(), cases.size());

    // The dock starts hidden by the setting, and then its toggle is shown.
    QVERIFY(!home->dockStartsHidden());
    // Read directly after the write, without waiting, so the getter must answer from the current
    // setting.
    fixture.settings().setValue(setting::dockVisible, false);
    QVERIFY(home->dockStartsHidden());
}

void HomeScreenStateTest::refreshOfAllListsRunsOnceAndTellsItsOutcome()
{
    HomeFixture fixture;
    auto repository = fixture.repository();
    auto home = fixture.startedHome(*repository);
    const int before = fixture.catalogueRequests();

    home->refreshAllLists();
    // The second call comes while the first still runs and must be ignored; otherwise 6 requests
    // would be counted below instead of 3.
    home->refreshAllLists();
    QVERIFY(home->refreshing());
    QCOMPARE(home->noticeText(), QStringLiteral("Refreshing the lists…"));
    // The refresh waits on the fixture's timers, which do not move by themselves. While it runs,
    // the comma expression advances them by 360 ms and yields false, so the macro polls again
    // until refreshing() ends.
    QTRY_VERIFY(!home->refreshing() || (fixture.timers.advance(360), false));
    QCOMPARE(fixture.catalogueRequests() - before, 3);
    QCOMPARE(home->noticeText(), QStringLiteral("The lists are up to date"));
    QCOMPARE(fixture.settings().intValue(setting::lastRefresh), fixture.clock.now().toMSecsSinceEpoch());
    fixture.timers.advance(2600);
    QCOMPARE(home->noticeText(), QString());

    // A catalogue that only its older copy could answer is told, and no
    // refresh time is written.
    fixture.settings().setValue(setting::lastRefresh, 5);
    // Last refresh was set to 5 as a marker, since any real time written by the refresh would
    // replace it.
    fixture.server->addFault({.match = "get_vod_streams", .status = 500});
    home->refreshAllLists();
    QTRY_VERIFY(!home->refreshing() || (fixture.timers.advance(360), false));
    QVERIFY2(home->noticeText().startsWith(QStringLiteral("Not every list could be refreshed: ")),
             qPrintable(home->noticeText()));
    QCOMPARE(fixture.settings().intValue(setting::lastRefresh), 5);
    fixture.server->clearFaults();

    // A failed catalogue without a cached copy is told, the others still load,
    // and no refresh time is written.
    repository->clearDiskCache();
    fixture.server->addFault({.match = "get_vod_streams", .status = 500});
    home->refreshAllLists();
    QTRY_VERIFY(!home->refreshing() || (fixture.timers.advance(360), false));
    QVERIFY2(home->noticeText().startsWith(QStringLiteral("Not every list could be refreshed: ")),
             qPrintable(home->noticeText()));
    // Three refreshes of three requests each make 9. A failed section still counts and does not
    // stop the ones after it, unlike in the load at the start.
    QCOMPARE(fixture.catalogueRequests() - before, 9);
    QCOMPARE(fixture.settings().intValue(setting::lastRefresh), 5);
    QVERIFY(home->newMovies()->count() > 0);  // the films in memory stay
}

// The class with Q_OBJECT stands in a source file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(HomeScreenStateTest)
#include "tst_home_screen_state.moc"
