/*
 * Answers release dates from an item's own field first and from m_found second, and fills m_found
 * through look-up runs. fetchMissing() picks the items and hands them to a ReleaseDateRun, whose
 * callback stores each date under the item's id. Runs are children of this object and are also
 * tracked in m_runs, so that stop() can end those still alive.
 */
#include "data/release_dates.h"

#include "data/release_date_run.h"

#include <algorithm>

namespace tovik {

ReleaseDates::ReleaseDates(const Profile &profile, XtreamClient &client, std::chrono::milliseconds pause,
                           QObject *parent)
    : QObject(parent), m_profile(profile), m_client(client), m_pause(pause)
{}

QString ReleaseDates::of(const CatalogItem &item) const
{
    if (!item.isEmpty(ItemText::releaseDate))
        return item.releaseDate();
    return m_found.value(item.id());
}

bool ReleaseDates::isMissing(const CatalogItem &item) const
{
    // Asked of whole sections: the id is made only for items without a date of their own.
    return !item.isEmpty(ItemText::streamId) && item.isEmpty(ItemText::releaseDate)
        && m_found.value(item.id()).isEmpty();
}

QFuture<void> ReleaseDates::fetchMissing(const QList<CatalogItemPtr> &items)
{
    if (m_profile.kind != ProfileKind::xtream)
        return QtFuture::makeReadyFuture();
    QList<CatalogItemPtr> missing;
    for (const CatalogItemPtr &item : items) {
        if (isMissing(*item))
            missing.append(item);
    }
    // Sorted before the cut: with 50 missing items the 36 with the highest added() are asked and
    // 14 are left out of this run.
    std::stable_sort(missing.begin(), missing.end(),
                     [](const CatalogItemPtr &a, const CatalogItemPtr &b) { return a->added() > b->added(); });
    if (missing.size() > kRequestsPerRun)
        missing.resize(kRequestsPerRun);

    // Runs delete themselves, which turns their QPointer null; those entries are dropped here so
    // the list does not grow.
    m_runs.removeAll(nullptr);
    auto *run = new ReleaseDateRun(
        m_client, m_profile, std::move(missing), m_pause,
        [this](const QString &itemId, const QString &releaseDate) { m_found.insert(itemId, releaseDate); }, this);
    m_runs.append(run);
    return run->start();
}

void ReleaseDates::forget()
{
    m_found.clear();
}

void ReleaseDates::stop()
{
    for (const QPointer<ReleaseDateRun> &run : std::exchange(m_runs, {})) {
        if (run)
            run->stop();
    }
}

}  // namespace tovik
