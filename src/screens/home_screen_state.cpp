/*
 * Drives the home page as one object that QML binds to: it turns catalogue, settings, clock and
 * favourites into texts, rails, search results and layout numbers, and opens the pages behind
 * them. setRepository() hands the repository to the load sequence and the sports row; start() sets
 * the first load going, and a repository that comes after it is loaded at once. Sections that
 * arrive lead to refreshLists(), which refills the rails, sorts the sport and repeats the current
 * search before it signals the change. The favourite ids are kept here and copied to the search
 * results whenever they change.
 */
#include "screens/home_screen_state.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/screen_timers.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/user_data_store.h"
#include "screens/home_texts.h"
#include "screens/sign_in_pages.h"

namespace tovik {

namespace {

using namespace std::chrono_literals;

constexpr auto kTick = 20s;
constexpr auto kSearchDebounce = 200ms;
constexpr auto kNoticeTime = 2600ms;

}  // namespace

HomeScreenState::HomeScreenState(QObject *parent) : HomeScreenState(HomeScreenServices::shared(), parent) {}

// m_services is declared ahead of the other members, so the store, the sequence and the sports row
// are built from the member after the parameter has been moved from. Declaring it below them would
// hand them services not yet constructed.
HomeScreenState::HomeScreenState(HomeScreenServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_userData(m_services.createUserData()), m_sequence(m_services),
      m_sports(m_services)
{
    connect(&m_sequence, &HomeLoadSequence::changed, this, &HomeScreenState::loadChanged);
    connect(&m_sequence, &HomeLoadSequence::sectionLoaded, this, &HomeScreenState::refreshLists);
    connect(&m_sequence, &HomeLoadSequence::startLoadFinished, this, [this] {
        if (sportsRowShown())
            m_sports.load();
    });
    connect(&m_sequence, &HomeLoadSequence::refreshingChanged, this, &HomeScreenState::refreshingChanged);
    connect(&m_sequence, &HomeLoadSequence::notice, this, &HomeScreenState::showNotice);
    connect(&m_sports, &HomeSportsRow::changed, this, &HomeScreenState::sportsChanged);
    connect(m_services.settings, &SettingsService::changed, this, &HomeScreenState::onSettingsChanged);
    connect(&Translator::instance(), &Translator::languageChanged, this, &HomeScreenState::updateClock);
    updateClock();
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::setRepository(CatalogRepository *repository)
{
    // Setting the same repository again starts no second load.
    if (repository == m_repository)
        return;
    // Cuts every connection from the old repository to this object, so that its later signals
    // cannot refill the lists or start loads on behalf of the new one.
    if (m_repository)
        disconnect(m_repository, nullptr, this, nullptr);
    m_repository = repository;
    m_sequence.setRepository(repository);
    m_sports.setRepository(repository);
    // A section loaded anew behind the screen's back (a format change) shows at once;
    // until then the rows that held the old addresses give way to the loading.
    if (m_repository) {
        connect(m_repository, &CatalogRepository::sectionStored, this, &HomeScreenState::refreshLists);
        connect(m_repository, &CatalogRepository::sectionsDropped, this, [this] {
            refreshLists();
            if (m_started)
                m_sequence.loadSections(false);
        });
    }
    // The sequence and the sports row already hold the new repository here, so a slot that reads
    // back sees matching state. Before start() nothing is loaded, which lets QML set the property
    // while the component is still being built.
    emit repositoryChanged();
    if (m_started) {
        loadAtStart();
        reloadFavorites();
    }
}

void HomeScreenState::start()
{
    // A second call would load everything again and replace the running tick timer.
    if (m_started)
        return;
    m_started = true;
    loadAtStart();
    reloadFavorites();
    // The clock text can trail the real time by up to about one tick, 20 seconds. The sports row
    // is sorted on the same tick, so its order follows the time without a new fetch.
    m_tickTimer = m_services.timers->start(kTick, TimerSource::Kind::Periodic, [this] {
        updateClock();
        m_sports.sortForRow();
    });
    // Has no effect while the start load is running, because the end of that load asks for the
    // sport; it counts when the load is already over by now.
    requestSportsOnce();
}

void HomeScreenState::loadAtStart()
{
    m_sequence.loadAtStart();
}

void HomeScreenState::loadSports()
{
    m_sports.load();
}

void HomeScreenState::requestSportsOnce()
{
    // Covers the row being switched on while the screen exists; the start load asks itself.
    if (m_started && !m_sequence.loading() && sportsRowShown())
        m_sports.loadOnce();
}

void HomeScreenState::refreshAllLists()
{
    m_sequence.refreshAll();
}

void HomeScreenState::refreshLists()
{
    if (!m_repository)
        return;
    // The rails and the search come before loadChanged, so whoever reacts to it finds the lists
    // current. The search is repeated because a new section can add hits or end the wait for
    // indexing.
    m_newMovies.setItems(m_repository->recentlyAdded(CatalogMode::movies));
    m_newSeries.setItems(m_repository->recentlyAdded(CatalogMode::series));
    m_sports.sortForRow();
    runSearch();
    emit loadChanged();
}

// ---- Notice, clock, settings

void HomeScreenState::showNotice(const QString &text)
{
    // The timer of the previous notice goes first. If the same text is shown twice in a row, the
    // comparison in the callback could not tell the two apart, and the old timer would cut the
    // second one short.
    m_noticeTimer.reset();
    m_noticeText = text;
    emit noticeChanged();
    // The refreshing notice stays until the next one replaces it.
    if (text.isEmpty() || text == tovik::tr(QStringLiteral("refreshing_lists")))
        return;
    m_noticeTimer = m_services.timers->start(kNoticeTime, TimerSource::Kind::OneShot, [this, text] {
        m_noticeTimer.reset();
        if (m_noticeText == text) {
            m_noticeText.clear();
            emit noticeChanged();
        }
    });
}

void HomeScreenState::updateClock()
{
    const QDateTime now = m_services.clock->now();
    const SettingsService &settings = *m_services.settings;
    m_clockText = tovik::clockText(now.time(), settings.boolValue(setting::clock24));
    m_dateText = homeDateText(now.date(), settings.stringValue(setting::dateFormat));
    emit clockChanged();
}

void HomeScreenState::onSettingsChanged()
{
    // The handler does not ask which setting changed: clock, lists and rows are renewed for each
    // change. The sport comes last, to pick up a row that was just switched on.
    updateClock();
    refreshLists();
    emit rowsChanged();
    requestSportsOnce();
}

// ---- Rows

void HomeScreenState::setBodyHeight(double height)
{
    // The comparison is relative, so from the initial 0 any other height passes, while rounding
    // noise in a later layout pass does not signal the rows again.
    if (qFuzzyCompare(height, m_bodyHeight))
        return;
    m_bodyHeight = height;
    emit rowsChanged();
}

bool HomeScreenState::showClock() const
{
    return m_services.settings->boolValue(setting::showClock);
}

bool HomeScreenState::sportsRowShown() const
{
    return m_services.settings->boolValue(setting::showMatchesRow);
}

bool HomeScreenState::moviesRowShown() const
{
    return m_services.settings->boolValue(setting::showMoviesRow);
}

bool HomeScreenState::seriesRowShown() const
{
    return m_services.settings->boolValue(setting::showSeriesRow);
}

HomeRowLayout HomeScreenState::rowLayout() const
{
    // Between 0 and 2: the two poster rows count alike here, and the sports row is passed on
    // separately.
    const int posterRows = (moviesRowShown() ? 1 : 0) + (seriesRowShown() ? 1 : 0);
    return homeRowLayout(m_bodyHeight, sportsRowShown(), posterRows,
                         m_services.settings->stringValue(setting::posterSize));
}

// Position of a poster row among the rows shown, counted from 0 in the order sports, movies,
// series. With all three on, movies is 1 and series 2; with sports off they are 0 and 1; with only
// movies off, series is 1.
int HomeScreenState::posterRowIndex(bool moviesRow) const
{
    int index = sportsRowShown() ? 1 : 0;
    if (!moviesRow && moviesRowShown())
        ++index;
    return index;
}

double HomeScreenState::moviesRailSpeed() const
{
    return railSpeed(posterRowIndex(true), m_services.settings->boolValue(setting::showcaseAutoScroll));
}

double HomeScreenState::seriesRailSpeed() const
{
    return railSpeed(posterRowIndex(false), m_services.settings->boolValue(setting::showcaseAutoScroll));
}

bool HomeScreenState::dockStartsHidden() const
{
    return !m_services.settings->boolValue(setting::dockVisible);
}

// ---- Search

void HomeScreenState::onSearchChanged(const QString &text)
{
    // Each change of the text cancels the search still pending, so typing "ne" and then "news"
    // within 200 ms searches once, for "news". Clearing the field skips the delay and empties the
    // results at once.
    m_searchTimer.reset();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        setQuery({});
        return;
    }
    m_searchTimer = m_services.timers->start(kSearchDebounce, TimerSource::Kind::OneShot, [this, trimmed] {
        m_searchTimer.reset();
        setQuery(trimmed);
    });
}

void HomeScreenState::setQuery(const QString &query)
{
    // The text arrives trimmed, so adding a space at the end leads back to the same query and runs
    // no new search.
    if (query == m_query)
        return;
    m_query = query;
    // The results are in place before queryChanged goes out, so a view that reacts to the query
    // does not read the hits of the one before.
    runSearch();
    emit queryChanged();
}

void HomeScreenState::runSearch()
{
    // Nothing is shown for a search that would miss a section still being indexed.
    const QList<CatalogItemPtr> found = m_query.isEmpty() || !m_repository || searchWaiting()
        ? QList<CatalogItemPtr>()
        : m_repository->searchCatalog(m_query);
    // The favourite ids go along with the hits, so new tiles carry their marks from the start.
    m_searchResults.setResults(found, m_favouriteIds);
}

// ---- Favourites

void HomeScreenState::reloadFavorites()
{
    // Passes on the marks alone: the hits stay as they are and no search is repeated.
    m_favouriteIds = m_userData->favoriteIds(profileId());
    m_searchResults.setFavoriteIds(m_favouriteIds);
}

void HomeScreenState::toggleSearchFavorite(int row, int column)
{
    // Null for a heading row or a position past the last tile, which makes the call do nothing.
    const CatalogItemPtr item = m_searchResults.itemAt(row, column);
    if (!item)
        return;
    // The store answers with the whole new set, not just the toggled id. If it throws, the
    // assignment does not take place, so the marks on screen stay as they were and the viewer gets
    // the failure as a notice.
    try {
        m_favouriteIds = m_userData->toggleFavorite(profileId(), item->id());
    } catch (const std::exception &failure) {
        showNotice(reportError(failure));
        return;
    }
    m_searchResults.setFavoriteIds(m_favouriteIds);
}

// ---- Opening

QString HomeScreenState::profileId() const
{
    return m_repository ? m_repository->profile().id : QString();
}

void HomeScreenState::recordKeepWatching(const CatalogItem &item)
{
    try {
        m_userData->addToContinueWatching(profileId(), item.id());
    } catch (const std::exception &failure) {
        // The page still opens; the viewer is told that it was not recorded.
        showNotice(reportError(failure));
    }
}

void HomeScreenState::pushPage(const QString &route, const QVariantMap &arguments)
{
    // Pages given with the services take precedence over the shared ones; with neither, the
    // request is dropped. The continuation is bound to this object, so it does not run once the
    // screen is destroyed before the page finishes.
    SignInPages *pages = m_services.pages ? m_services.pages : SignInPages::shared();
    if (!pages)
        return;
    // A page may have changed the favourites.
    endUnwatched(pages->push(route, arguments).then(this, [this](const QVariant &) { reloadFavorites(); }));
}

void HomeScreenState::openLivePlayer(const CatalogSection &lists, const QString &startChannelId,
                                     const QString &channelQuery)
{
    pushPage(QStringLiteral("livePlayer"),
             {{QStringLiteral("profileId"), profileId()},
              {QStringLiteral("liveLists"), QVariant::fromValue(lists)},
              {QStringLiteral("startChannelId"), startChannelId},
              {QStringLiteral("categoryId"), QStringLiteral("all")},
              {QStringLiteral("channelQuery"), channelQuery}});
}

void HomeScreenState::openItem(const CatalogItemPtr &item)
{
    if (!item || !m_repository)
        return;
    recordKeepWatching(*item);
    // The live test comes first, so a live item goes to the channel player whatever its type. Of
    // the rest, episodes play directly and other items open their detail page. A live section that
    // is not loaded is replaced by an empty one, so the player still opens.
    if (item->mode() == CatalogMode::live) {
        openLivePlayer(m_repository->sectionFor(CatalogMode::live).value_or(emptySection()), item->id(), {});
    } else if (item->type() == CatalogType::episode) {
        // No profile or item id: the player keeps no watch position for it.
        pushPage(QStringLiteral("player"),
                 {{QStringLiteral("url"), item->url()},
                  {QStringLiteral("title"), item->name()},
                  {QStringLiteral("startPosition"), 0.0},
                  {QStringLiteral("startIndex"), 0}});
    } else {
        pushPage(QStringLiteral("detail"),
                 {{QStringLiteral("repository"), QVariant::fromValue(m_repository.data())},
                  {QStringLiteral("item"), QVariant::fromValue(item)}});
    }
}

void HomeScreenState::openSportEvent(const SportEvent &event)
{
    if (!m_repository)
        return;
    // Matched again now: a channel matched before the parental control changed may be blocked by now.
    SportEvent unmatched = event;
    // Clearing the channel on a copy makes sure that one found below comes from this match and is
    // not left over from the caller's event.
    unmatched.channel = nullptr;
    const QList<SportEvent> matched = m_repository->matchEventsToChannels({unmatched});
    // Going through openItem() also records the channel for continued watching; the fallback below
    // opens the player without recording.
    if (!matched.isEmpty() && matched.first().channel) {
        openItem(matched.first().channel);
        return;
    }
    const std::optional<CatalogSection> live = m_repository->sectionFor(CatalogMode::live);
    if (!live || live->items.isEmpty()) {
        showNotice(tovik::tr(QStringLiteral("home_channel_list_not_ready_yet")));
        return;
    }
    // An event that names no channel gives an empty name here. If no best channel is found for the
    // name, the player starts on the first channel of the list, which exists because the empty
    // list was turned away above; the name is still passed on as the channel query.
    const QString name = event.channels.value(0);
    const CatalogItemPtr best = m_repository->bestLiveChannelFor(name);
    openLivePlayer(*live, (best ? best : live->items.first())->id(), name);
}

void HomeScreenState::openRailItem(const QString &mode, int index)
{
    // Any name other than "series" means the movies rail.
    HomeItemListModel &rail = mode == QLatin1String("series") ? m_newSeries : m_newMovies;
    openItem(rail.itemAt(index));
}

void HomeScreenState::openSearchResult(int row, int column)
{
    openItem(m_searchResults.itemAt(row, column));
}

void HomeScreenState::openSportEventAt(int index)
{
    // The event is copied out before it is opened, so the steps that follow do not depend on a
    // pointer into the list model.
    if (const SportEvent *event = m_sports.events()->eventAt(index))
        openSportEvent(SportEvent(*event));
}

void HomeScreenState::openCatalog(const QString &mode)
{
    // An unknown name opens nothing, so the catalogue page gets only names that stand for a mode.
    if (!catalogModeFromName(mode))
        return;
    pushPage(
        QStringLiteral("catalog"),
        {{QStringLiteral("repository"), QVariant::fromValue(m_repository.data())}, {QStringLiteral("mode"), mode}});
}

void HomeScreenState::openSettings()
{
    // The hub's pages of the account need its repository.
    pushPage(QStringLiteral("settings"), {{QStringLiteral("repository"), QVariant::fromValue(m_repository.data())}});
}

void HomeScreenState::openDownloads()
{
    pushPage(QStringLiteral("downloads"), {});
}

void HomeScreenState::openSubscription()
{
    pushPage(QStringLiteral("subscription"),
             {{QStringLiteral("repository"), QVariant::fromValue(m_repository.data())}});
}

void HomeScreenState::openAccounts()
{
    emit accountsRequested();
}

}  // namespace tovik
