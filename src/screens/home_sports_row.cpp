#include "screens/home_sports_row.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/screen_timers.h"
#include "core/settings_service.h"
#include "data/catalog_repository.h"
#include "screens/settle_future.h"

#include <algorithm>

namespace tovik {

namespace {

using namespace std::chrono_literals;

constexpr auto kSportsRetry = 60s;

}  // namespace

HomeSportsRow::HomeSportsRow(HomeScreenServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{}

HomeSportsRow::~HomeSportsRow() = default;

void HomeSportsRow::setRepository(CatalogRepository *repository)
{
    m_repository = repository;
}

void HomeSportsRow::load()
{
    if (!m_repository)
        return;
    m_requested = true;
    m_loading = true;
    m_error.clear();
    emit changed();
    settle(
        m_repository->sportsEventsToday(), this,
        [this](const QList<SportEvent> &events) {
            m_rawEvents = events;
            sortForRow();
            m_loading = false;
            emit changed();
        },
        [this](const std::exception_ptr &failure) {
            m_error = reportError(failure);
            m_loading = false;
            // One retry pending at a time; a further failure arms the next.
            if (!m_retryTimer) {
                m_retryTimer = m_services.timers->start(kSportsRetry, TimerSource::Kind::OneShot, [this] {
                    m_retryTimer.reset();
                    if (!m_error.isEmpty())
                        load();
                });
            }
            emit changed();
        });
}

void HomeSportsRow::loadOnce()
{
    if (m_requested)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_requested)
                load();
        },
        Qt::QueuedConnection);
}

void HomeSportsRow::sortForRow()
{
    if (!m_repository)
        return;
    const QDateTime now = m_services.clock->now();
    QList<SportEvent> events = m_repository->matchEventsToChannels(m_rawEvents);
    std::stable_sort(events.begin(), events.end(),
                     [&now](const SportEvent &a, const SportEvent &b) { return compareEvents(a, b, now); });
    const qint64 limit = std::max<qint64>(0, m_services.settings->intValue(setting::matchLimit));
    if (events.size() > limit)
        events.resize(limit);
    m_events.setEvents(std::move(events), now, m_services.settings->stringValue(setting::dateFormat));
}

}  // namespace tovik
