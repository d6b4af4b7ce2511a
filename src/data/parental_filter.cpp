/*
 * Decides what a viewer sees by combining the parental settings with the run's unlock flag. While
 * the filter is inactive, sections and items pass through unchanged; otherwise category ids are
 * tested against two sets of the same blocked ids, one per text encoding. Both sets are refilled
 * together, on demand, when the revision key has changed.
 */
#include "data/parental_filter.h"

#include "core/settings_service.h"

namespace tovik {

ParentalFilter &ParentalFilter::instance()
{
    static ParentalFilter filter(SettingsService::instance());
    return filter;
}

ParentalFilter::ParentalFilter(const SettingsService &settings, ParentalLock &lock) : m_settings(settings), m_lock(lock)
{}

bool ParentalFilter::parentalEnabled() const
{
    return m_settings.parentalEnabled();
}

bool ParentalFilter::parentalFilterActive() const
{
    return parentalEnabled() && !parentalUnlocked();
}

bool ParentalFilter::isCategoryBlocked(const QString &categoryId) const
{
    return parentalFilterActive() && blockedCategorySet().contains(categoryId);
}

bool ParentalFilter::isLockMode() const
{
    return m_settings.stringValue(setting::parentalMode) == QLatin1StringView("lock");
}

qint64 ParentalFilter::filterRevisionKey() const
{
    // Doubling leaves the lowest bit free for the unlock flag: revision 7 gives 14 while locked
    // and 15 once unlocked.
    return qint64(m_settings.revision()) * 2 + (parentalUnlocked() ? 1 : 0);
}

void ParentalFilter::refreshBlocked() const
{
    const qint64 key = filterRevisionKey();
    if (key == m_blockedKey)
        return;
    const QStringList ids = m_settings.blockedCategoryIds();
    m_blocked = QSet<QString>(ids.begin(), ids.end());
    m_blockedUtf8 = Utf8TextSet(ids);
    // Stored last, so a rebuild cut short by an exception is tried again at the next call.
    m_blockedKey = key;
}

const QSet<QString> &ParentalFilter::blockedCategorySet() const
{
    refreshBlocked();
    return m_blocked;
}

const Utf8TextSet &ParentalFilter::blockedCategoryUtf8Set() const
{
    refreshBlocked();
    return m_blockedUtf8;
}

QList<CatalogItemPtr> ParentalFilter::visibleItems(const QList<CatalogItemPtr> &items) const
{
    if (!parentalFilterActive())
        return items;
    const Utf8TextSet &blocked = blockedCategoryUtf8Set();
    QList<CatalogItemPtr> visible;
    visible.reserve(items.size());
    for (const CatalogItemPtr &item : items) {
        if (!blocked.contains(*item, ItemText::categoryId))
            visible.append(item);
    }
    return visible;
}

CatalogSection ParentalFilter::visibleSection(const CatalogSection &section) const
{
    if (!parentalFilterActive())
        return section;
    CatalogSection visible{section.categories, visibleItems(section.items)};
    // The items of blocked categories are already gone here in either mode. Any mode text other
    // than "lock" removes the categories too, not just "hide".
    if (!isLockMode()) {
        const QSet<QString> &blocked = blockedCategorySet();
        visible.categories.removeIf([&](const Category &category) { return blocked.contains(category.id); });
    }
    return visible;
}

}  // namespace tovik
