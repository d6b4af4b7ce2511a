/*
 * Runs the catalogue browse screen: it loads the section of the current mode, narrows and sorts it
 * for the grid, and fills the sidebar. Changes of entry, search, sort, library or loaded data end
 * in refresh, which compares keys to redo only the filtering or sorting that is out of date. The
 * favourites and keep watching ids are copies of what the user data store holds, and
 * m_libraryRevision tells cached results that they may have changed. A repository has to be set
 * before start, and a mode switch loads nothing until start has run.
 */
#include "screens/catalog_screen_state.h"

#include "core/errors.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_keys.h"
#include "data/catalog_repository.h"
#include "data/parental_filter.h"
#include "data/utf8_text_set.h"
#include "screens/catalog_pages.h"
#include "screens/home_layout.h"

#include <QtMath>
#include <algorithm>

namespace tovik {

namespace {

constexpr int kGridSpacing = 12;

// Copies of one film or series share it, so removing one removes them all.
QString seriesKey(const CatalogItem &item)
{
    const QString key = titleKey(item.name());
    if (!key.isEmpty())
        return key;
    // Without a usable title the logo and stream id tell items apart: logo "a.png" with stream id
    // "42" gives "a.png_42". The item's own id stands in for an empty stream id.
    return item.logo() + QLatin1Char('_') + (item.isEmpty(ItemText::streamId) ? item.id() : item.streamId());
}

// `done` gets the finished future after a result, a failure or a cancellation,
// unless `context` has gone meanwhile.
template <typename T, typename Done> void whenFinished(QFuture<T> future, QObject *context, Done done)
{
    // A continuation that takes the future itself also runs when the future holds an exception,
    // but is skipped for a cancelled one. onCanceled covers that case, so `done` runs for all
    // three endings.
    endUnwatched(
        future.then(context, [done](QFuture<T> finished) { done(finished); }).onCanceled(context, [done, future] {
            done(future);
        }));
}

}  // namespace

CatalogScreenState::CatalogScreenState(QObject *parent) : CatalogScreenState(CatalogServices::application(), parent) {}

// The sidebar and the sort read m_services, which the base has filled by then; the parameter
// itself has already been moved from.
CatalogScreenState::CatalogScreenState(CatalogServices services, QObject *parent)
    : CatalogPageState(std::move(services), parent), m_sidebar(m_services.settings, m_services.clock),
      m_sort(sortOrderFromKey(m_services.settings.stringValue(setting::defaultSort)))
{}

CatalogScreenState::~CatalogScreenState() = default;

void CatalogScreenState::setMode(const QString &name)
{
    const std::optional<CatalogMode> mode = catalogModeFromName(name);
    if (!mode || *mode == m_mode)
        return;
    m_mode = *mode;
    if (!m_started) {
        emit changed();
        return;
    }
    // The sidebar's categories come from the section of the mode, so the entry goes back to all,
    // while the search text is kept.
    m_filter = catalog_filter::all;
    // The load in flight will return early without clearing this, and loadKind leaves it alone
    // when the new section is already there.
    m_loading = false;
    ++m_loadGeneration;  // a load of the previous mode no longer speaks for the screen
    loadKind(false);
}

void CatalogScreenState::start()
{
    // Without a repository m_started stays false, so start can be called again once one is set.
    if (m_started || !m_repository)
        return;
    m_started = true;
    // A section loaded anew behind the screen's back (a format change) shows at once.
    connect(m_repository, &CatalogRepository::sectionStored, this, [this](CatalogMode mode) {
        if (mode == m_mode)
            refresh();
    });
    // Until then the tiles shown would open the old addresses.
    connect(m_repository, &CatalogRepository::sectionsDropped, this, [this] { loadKind(false); });
    // Read before the section, so that its first filtering and counts already have the ids.
    reloadLibrary();
    loadKind(false);
    loadExpiry();
}

void CatalogScreenState::reload()
{
    loadKind(true);
}

void CatalogScreenState::loadKind(bool force)
{
    if (!m_repository)
        return;
    if (!force && m_repository->sectionFor(m_mode)) {
        refresh();
        return;
    }
    m_loading = true;
    m_error.clear();
    refresh();
    // Each load takes the next number. If a reload takes 5 while load 4 still runs, the end of
    // load 4 finds 4 != 5 and changes nothing.
    const quint64 generation = ++m_loadGeneration;
    QFuture<CatalogSection> load = force ? m_repository->refreshSection(m_mode) : m_repository->loadSection(m_mode);
    whenFinished(std::move(load), this, [this, generation](QFuture<CatalogSection> done) {
        if (generation != m_loadGeneration)
            return;
        try {
            // Throws the exception a failed load stored. A cancelled load returns normally, so
            // loading ends without a message.
            done.waitForFinished();
        } catch (...) {
            // A refresh that failed leaves the lists shown as they were.
            const QString message = reportError(std::current_exception());
            // With a section to show, the failure is a passing message; without one it becomes
            // m_error, which stays until the next load begins.
            if (m_repository->sectionFor(m_mode))
                emit snack(message);
            else
                m_error = message;
        }
        m_loading = false;
        refresh();
    });
}

void CatalogScreenState::loadExpiry()
{
    const Profile &profile = m_repository->profile();
    const QString account = profile.username.isEmpty() ? profile.name : profile.username;
    m_sidebar.setAccount(account, profile.expiresAt);
    // An end date in the profile saves asking for it.
    if (profile.expiresAt)
        return;
    endUnwatched(
        m_repository->subscriptionExpiry(m_services.userData).then(this, [this, account](std::optional<qint64> expiry) {
            // Not run when the request fails, so the sidebar then keeps the account without an end
            // date.
            m_sidebar.setAccount(account, expiry);
        }));
}

template <typename Write> void CatalogScreenState::writeLibrary(Write write)
{
    // `write` gets the profile id and may throw: the error becomes a snack, and the ids it had not
    // yet assigned stay as they were. A repository has to be set.
    try {
        write(m_repository->profile().id);
    } catch (...) {
        emit snack(reportError(std::current_exception()));
    }
    // Raised after a failure too, since reloadLibrary may have replaced the favourites before its
    // second read threw.
    ++m_libraryRevision;
    // Handed over apart from the items, because refresh leaves the grid's items alone when neither
    // filter nor sort has changed.
    m_grid.setFavorites(m_favoriteIds);
    refresh();
}

void CatalogScreenState::reloadLibrary()
{
    writeLibrary([this](const QString &profileId) {
        m_favoriteIds = m_services.userData.favoriteIds(profileId);
        m_keepWatchingIds = m_services.userData.continueWatchingIds(profileId);
    });
}

CatalogSection CatalogScreenState::shownSection() const
{
    if (!m_repository)
        return emptySection();
    // A section not loaded yet counts as an empty one, so callers need no check of their own.
    return m_repository->sectionFor(m_mode).value_or(emptySection());
}

CatalogQuery CatalogScreenState::currentQuery() const
{
    return {m_mode, m_filter, m_query, m_favoriteIds, m_keepWatchingIds};
}

void CatalogScreenState::refresh()
{
    const CatalogSection section = shownSection();
    const bool byLibrary = m_filter == catalog_filter::favorites || m_filter == catalog_filter::keepWatching;
    // The library revision matters only for the two entries made from it; toggling a favourite
    // inside a category gives an equal key and no new filtering. Shared copies of one QList have
    // the same constData address, so an unchanged section compares equal without a look at its
    // items.
    const FilterKey key{section.items.constData(), m_mode, m_filter, m_query, byLibrary ? m_libraryRevision : 0};
    if (m_repository && m_filteredBy != key) {
        m_filtered = filteredItems(*m_repository, section, currentQuery());
        m_filteredBy = key;
        // A new filtered list has to be sorted even when the order chosen is the same.
        m_sortedBy.reset();
    }
    if (m_repository && m_sortedBy != m_sort) {
        // A change of sort alone comes straight here: m_filtered is reused and only the positions
        // are worked out again.
        m_grid.show(m_filtered, sortedPositions(*m_repository, m_filtered, m_mode, m_sort));
        m_sortedBy = m_sort;
    }
    // Called on each refresh; show returns early when nothing it displays has changed.
    m_sidebar.show(m_mode, section.categories, m_filter, counts(section));
    emit changed();
}

SidebarCounts CatalogScreenState::counts(const CatalogSection &section)
{
    // The library's counts go through the whole section: not again for each key typed.
    const LibraryCountsKey key{section.items.constData(), m_mode, m_libraryRevision};
    if (!m_libraryCounts || m_libraryCounts->first != key) {
        const QSet<QString> keepWatching(m_keepWatchingIds.cbegin(), m_keepWatchingIds.cend());
        m_libraryCounts.emplace(
            key, std::pair{countOfIds(section, m_mode, keepWatching), countOfIds(section, m_mode, m_favoriteIds)});
    }
    // The sidebar has no recently added entry for live, so its count is left at 0.
    const bool live = m_mode == CatalogMode::live;
    return {int(section.items.size()), live || !m_repository ? 0 : int(m_repository->recentlyAdded(m_mode).size()),
            m_libraryCounts->second.first, m_libraryCounts->second.second};
}

QString CatalogScreenState::title() const
{
    if (m_filter == catalog_filter::all)
        return tovik::tr("all").toUpper();
    if (m_filter == catalog_filter::recent)
        return tovik::tr("recently_added").toUpper();
    if (m_filter == catalog_filter::keepWatching)
        return tovik::tr("keep_watching").toUpper();
    if (m_filter == catalog_filter::favorites)
        return tovik::tr("favourites").toUpper();
    // A category's name is shown as stored, not in upper case like the translated titles.
    for (const Category &category : shownSection().categories) {
        if (category.id == m_filter)
            return category.name;
    }
    // Reached when the section has no category with the chosen id, as when it is not loaded; the
    // mode's own name stands in.
    switch (m_mode) {
    case CatalogMode::live:
        return tovik::tr("live_tv").toUpper();
    case CatalogMode::movies:
        return tovik::tr("movies").toUpper();
    case CatalogMode::series:
        return tovik::tr("common_series").toUpper();
    }
    return {};
}

QStringList CatalogScreenState::sortLabels() const
{
    QStringList labels;
    // The position in the list is the number of the SortOrder, which sortIndex and changeSort use
    // too, so a new order also needs kSortOrderCount raised.
    for (int order = 0; order < kSortOrderCount; ++order)
        labels.append(tovik::tr(sortOrderLabelKey(SortOrder(order))));
    return labels;
}

bool CatalogScreenState::preparing() const
{
    // Stays false while a reload runs over items already shown, so they need not give way to a
    // loading view.
    return m_loading && shownSection().items.isEmpty();
}

void CatalogScreenState::setSidebarOpen(bool open)
{
    if (open == m_sidebarOpen)
        return;
    m_sidebarOpen = open;
    emit changed();
}

QString CatalogScreenState::searchHint() const
{
    switch (m_mode) {
    case CatalogMode::live:
        return tovik::tr("search_channels");
    case CatalogMode::movies:
        return tovik::tr("search_movies");
    case CatalogMode::series:
        return tovik::tr("search_series");
    }
    return {};
}

QString CatalogScreenState::emptyText() const
{
    return tovik::tr(m_mode == CatalogMode::live ? QStringLiteral("catalog_no_channels_category")
                                                 : QStringLiteral("nothing_here"));
}

int CatalogScreenState::tileWidth() const
{
    // The poster size is read at each call, so a new value is picked up when changed is emitted,
    // as it is by the reload after the settings page closes.
    return m_mode == CatalogMode::live ? kChannelTileWidth
                                       : posterWidth(m_services.settings.stringValue(setting::posterSize));
}

bool CatalogScreenState::dockStartsHidden() const
{
    return !m_services.settings.boolValue(setting::dockVisible);
}

int CatalogScreenState::gridColumns(double width, double padding, double tile)
{
    // n tiles have n - 1 gaps between them, so one gap is added to the width before dividing:
    // width 1000, padding 40 and tile 150 give 972 / 162 = 6. However narrow the grid, there is at
    // least one column.
    return std::max(1, int(std::floor((width - padding + kGridSpacing) / (tile + kGridSpacing))));
}

void CatalogScreenState::setQuery(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Comparing the trimmed text keeps a space typed at the end from causing another refresh.
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    refresh();
}

void CatalogScreenState::changeSort(int order)
{
    // The number comes from the view, so its range is checked before the cast to SortOrder.
    if (order < 0 || order >= kSortOrderCount || !m_repository)
        return;
    m_sort = SortOrder(order);
    m_services.settings.setValue(setting::defaultSort, sortOrderKey(m_sort));
    // Sorts at once with the dates already known; a fetch below sorts once more when it ends.
    refresh();
    if (m_sort != SortOrder::releaseDesc && m_sort != SortOrder::releaseAsc)
        return;
    // One fetch at a time, and only when the filtered list has items that lack a date.
    if (m_releaseFetchBusy || !m_repository->hasItemsWithoutRelease(m_filtered))
        return;
    m_releaseFetchBusy = true;
    emit changed();
    whenFinished(m_repository->fetchMissingReleaseDates(m_filtered), this, [this](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            emit snack(reportError(std::current_exception()));
        }
        // Cleared after a result, a failure or a cancellation alike, so that choosing a release
        // order later can fetch again.
        m_releaseFetchBusy = false;
        m_sortedBy.reset();  // sorted again with the dates found
        refresh();
    });
}

void CatalogScreenState::chooseCategory(const QString &id)
{
    // Checked before m_filter changes, so the grid stays on the entry shown while the PIN is asked
    // for.
    if (m_services.filter.isCategoryBlocked(id)) {
        emit categoryLocked(id);
        return;
    }
    m_filter = id;
    refresh();
}

void CatalogScreenState::unlockCategory(const QString &id)
{
    // Checked again, so an id that is still blocked is ignored here instead of emitting
    // categoryLocked a second time.
    if (!m_services.filter.isCategoryBlocked(id))
        chooseCategory(id);
}

void CatalogScreenState::openItem(int row)
{
    // Kept as a pointer of its own: the library calls below refresh the grid, and the row may then
    // hold another item, as when the item moves to the front of keep watching.
    const CatalogItemPtr item = m_grid.itemAt(row);
    if (!item || !m_repository)
        return;
    const QString profileId = m_repository->profile().id;
    writeLibrary([&](const QString &id) { m_services.userData.addToContinueWatching(id, item->id()); });
    // The write above leaves m_keepWatchingIds as it was, so the library is read again.
    reloadLibrary();
    if (m_mode == CatalogMode::live) {
        // The player gets the whole section and the chosen entry, but an empty query in place of
        // the search text.
        pushAndReload(QStringLiteral("livePlayer"),
                      {{QStringLiteral("profileId"), profileId},
                       {QStringLiteral("liveLists"), QVariant::fromValue(shownSection())},
                       {QStringLiteral("startChannelId"), item->id()},
                       {QStringLiteral("categoryId"), m_filter},
                       {QStringLiteral("channelQuery"), QString()}});
    } else if (item->type() == CatalogType::episode) {
        // No profile or item id: no watch position is kept for an episode opened alone.
        pushAndReload(QStringLiteral("player"),
                      {{QStringLiteral("url"), item->url()},
                       {QStringLiteral("title"), item->name()},
                       {QStringLiteral("startPosition"), 0.0},
                       {QStringLiteral("episodes"), QVariantList()},
                       {QStringLiteral("startIndex"), 0}});
    } else {
        pushAndReload(QStringLiteral("detail"),
                      {{QStringLiteral("repository"), QVariant::fromValue(m_repository.data())},
                       {QStringLiteral("item"), QVariant::fromValue(item)}});
    }
}

void CatalogScreenState::openMultiView()
{
    pushAndReload(QStringLiteral("multiView"), {{QStringLiteral("liveLists"), QVariant::fromValue(shownSection())}});
}

void CatalogScreenState::openSettings()
{
    // The hub's pages of the account need its repository.
    pushAndReload(QStringLiteral("settings"),
                  {{QStringLiteral("repository"), QVariant::fromValue(m_repository.data())}});
}

void CatalogScreenState::close()
{
    CatalogPages::close();
}

// A cancelled push, such as one made while no page functions are installed, skips the reload.
void CatalogScreenState::pushAndReload(const QString &route, const QVariantMap &arguments)
{
    // Positions and favourites may change on the page opened.
    endUnwatched(CatalogPages::push(route, arguments).then(this, [this](const QVariant &) { reloadLibrary(); }));
}

void CatalogScreenState::toggleFavorite(int row)
{
    const CatalogItemPtr item = m_grid.itemAt(row);
    if (!item)
        return;
    // The store answers with the new set of ids, so nothing has to be read again; if it throws,
    // the old set stays.
    writeLibrary([&](const QString &id) { m_favoriteIds = m_services.userData.toggleFavorite(id, item->id()); });
}

QString CatalogScreenState::removalText(int row) const
{
    const CatalogItemPtr item = m_grid.itemAt(row);
    // A row without an item gives an empty text.
    return item ? tovik::trArgs(QStringLiteral("catalog_remove_0_from_keep_watching"), {item->name()}) : QString();
}

void CatalogScreenState::removeFromKeepWatching(int row)
{
    const CatalogItemPtr item = m_grid.itemAt(row);
    if (!item)
        return;
    QSet<QString> ids{item->id()};
    // The grid shows one copy per title. If copies "7" and "9" are both listed, removing only "7"
    // would leave the title there through "9", so the ids of all listed copies are collected. A
    // channel is removed alone.
    if (m_mode != CatalogMode::live) {
        const Utf8TextSet listed(m_keepWatchingIds);
        const QString key = seriesKey(*item);
        for (const CatalogItemPtr &other : shownSection().items) {
            // Testing the list first spares working out seriesKey for items that are not in it.
            if (listed.contains(*other, ItemText::id) && seriesKey(*other) == key)
                ids.insert(other->id());
        }
    }
    // All ids go in one call, so the list is replaced and the grid refreshed once.
    writeLibrary(
        [&](const QString &id) { m_keepWatchingIds = m_services.userData.removeFromContinueWatching(id, ids); });
}

}  // namespace tovik
