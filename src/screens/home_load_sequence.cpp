/*
 * Loads the live, film and series sections one after another, and refreshes them all on request.
 * Both jobs walk kModes by a step index, each settled request leading to the next step. A start
 * load ends at its first failure, and m_loadGeneration makes the answers of an overtaken load
 * count for nothing; a refresh carries on past failures and reports the first one at its end.
 */
#include "screens/home_load_sequence.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/screen_timers.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "screens/settle_future.h"

#include <algorithm>

namespace tovik {

namespace {

using namespace std::chrono_literals;

// Waited after a refreshed section before the next is requested; a failed one is followed at once.
constexpr auto kRefreshPause = 360ms;

constexpr CatalogMode kModes[] = {CatalogMode::live, CatalogMode::movies, CatalogMode::series};

QLatin1StringView autoRefreshSwitch(CatalogMode mode)
{
    switch (mode) {
    case CatalogMode::live:
        return setting::autoRefreshLive;
    case CatalogMode::movies:
        return setting::autoRefreshMovies;
    case CatalogMode::series:
        return setting::autoRefreshSeries;
    }
    return setting::autoRefreshLive;
}

// Whether the start load forces a fresh copy of the catalogues, by the
// automation settings; `lastRefresh` is in epoch milliseconds.
bool isRefreshDue(const SettingsService &settings, qint64 nowMs)
{
    // The order decides: the data saver rules out a refresh even when refreshing on start is
    // switched on.
    if (settings.boolValue(setting::dataSaver))
        return false;
    if (settings.boolValue(setting::refreshOnStart))
        return true;
    const qint64 hours = settings.intValue(setting::autoRefreshHours);
    if (hours < 1)
        return false;
    const qint64 last = settings.intValue(setting::lastRefresh);
    // 0 stands for no refresh so far. With 6 hours set, a load is due once 21,600,000 ms have
    // passed.
    return last == 0 || nowMs - last >= hours * 3600 * 1000;
}

}  // namespace

HomeLoadSequence::HomeLoadSequence(HomeScreenServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{}

HomeLoadSequence::~HomeLoadSequence() = default;

void HomeLoadSequence::setRepository(CatalogRepository *repository)
{
    m_repository = repository;
}

bool HomeLoadSequence::busy() const
{
    // A reload does not count as busy while the repository has sections.
    return m_loading && !(m_repository && m_repository->hasSections());
}

bool HomeLoadSequence::railLoading(CatalogMode mode) const
{
    // Indexing does not hold back a rail, which needs only the showcase; searchWaiting covers the
    // wait for the indexes.
    return m_loading && m_repository && !m_repository->loadedSection(mode) && !m_repository->isIndexing(mode);
}

bool HomeLoadSequence::searchWaiting() const
{
    return m_repository && std::any_of(std::begin(kModes), std::end(kModes), [this](CatalogMode mode) {
               return m_repository->isIndexing(mode);
           });
}

// ---- Start load

void HomeLoadSequence::loadAtStart()
{
    if (m_repository)
        loadSections(isRefreshDue(*m_services.settings, m_services.clock->now().toMSecsSinceEpoch()));
}

void HomeLoadSequence::loadSections(bool refreshDue)
{
    if (!m_repository)
        return;
    // Callbacks carry the number of their load and return when a newer one has begun, so
    // overlapping loads cannot continue or finish each other.
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.clear();
    emit changed();
    loadInTurn(0, refreshDue, generation);
}

void HomeLoadSequence::loadInTurn(int step, bool refreshDue, int generation)
{
    if (step == int(std::size(kModes))) {
        // Reached only if no section failed. The time is stored even when some sections were not
        // forced because their own switch is off.
        if (refreshDue)
            m_services.settings->setValue(setting::lastRefresh, m_services.clock->now().toMSecsSinceEpoch());
        finishStartLoad(generation);
        return;
    }
    const CatalogMode mode = kModes[step];
    const bool force = refreshDue && m_services.settings->boolValue(autoRefreshSwitch(mode));
    // The rows show as soon as a section's showcase is known; the catalogue and the search
    // wait for its indexes.
    settle(
        m_repository->loadShowcase(mode, force), this,
        [this, step, refreshDue, generation](const CatalogSection &) {
            if (generation != m_loadGeneration || !m_repository)
                return;
            // Sent before the next request, so a listener can show this section while the others
            // are still loading.
            emit sectionLoaded();
            loadInTurn(step + 1, refreshDue, generation);
        },
        [this, generation](const std::exception_ptr &failure) {
            if (generation != m_loadGeneration)
                return;
            m_error = reportError(failure);
            // Ending here leaves the later sections unrequested and lastRefresh unchanged.
            finishStartLoad(generation);
        });
}

void HomeLoadSequence::finishStartLoad(int generation)
{
    if (generation != m_loadGeneration)
        return;
    // Cleared before both signals, so a listener already sees the load as ended.
    m_loading = false;
    emit changed();
    emit startLoadFinished();
}

// ---- Refresh of every list

void HomeLoadSequence::refreshAll()
{
    // One refresh runs at a time; a request made during it is dropped without a notice.
    if (m_refreshing || !m_repository)
        return;
    m_refreshing = true;
    emit refreshingChanged();
    emit notice(tovik::tr(QStringLiteral("refreshing_lists")));
    refreshInTurn(0, {});
}

void HomeLoadSequence::refreshInTurn(int step, QString failure)
{
    // The repository is tested at each step because it can be unset during a request or pause;
    // finishing here also clears m_refreshing.
    if (step == int(std::size(kModes)) || !m_repository) {
        finishRefresh(failure);
        return;
    }
    settle(
        m_repository->refreshSection(kModes[step]), this,
        [this, step, failure](const CatalogSection &) {
            emit sectionLoaded();
            m_refreshPause = m_services.timers->start(kRefreshPause, TimerSource::Kind::OneShot, [this, step, failure] {
                // Cleared first, as the next step may store a new pause in the same member.
                m_refreshPause.reset();
                refreshInTurn(step + 1, failure);
            });
        },
        [this, step, failure](const std::exception_ptr &error) {
            // The lists keep what the repository still holds; the first failure is told at the end.
            const QString message = reportError(error);
            // Later errors still go through reportError, but the first message is the one carried
            // to the end.
            refreshInTurn(step + 1, failure.isEmpty() ? message : failure);
        });
}

void HomeLoadSequence::finishRefresh(const QString &failure)
{
    m_refreshing = false;
    emit refreshingChanged();
    if (!failure.isEmpty()) {
        emit notice(trArgs(QStringLiteral("home_refresh_failed_0"), {failure}));
        // Returning early keeps the old lastRefresh, so after a partly failed refresh the hours
        // still count from the time stored before.
        return;
    }
    m_services.settings->setValue(setting::lastRefresh, m_services.clock->now().toMSecsSinceEpoch());
    emit notice(tovik::tr(QStringLiteral("home_lists_refreshed")));
}

}  // namespace tovik
