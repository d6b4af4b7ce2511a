#include "playback/live_channel_lists.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "data/parental_filter.h"
#include "data/text_folding.h"

#include <QHash>
#include <algorithm>

namespace tovik {

namespace {

QString foldedQuery(const QString &query)
{
    return normalizeForSearch(query.trimmed());
}

}  // namespace

LiveChannelLists::LiveChannelLists(const ParentalFilter &parental, const SettingsService &settings)
    : m_parental(parental), m_settings(settings)
{
}

void LiveChannelLists::setUserLists(const QSet<QString> &favourites, const QStringList &keepWatching)
{
    m_favourites = favourites;
    m_keepWatching = keepWatching;
}

bool LiveChannelLists::isBlocked(const QString &categoryId) const
{
    return m_parental.isCategoryBlocked(categoryId);
}

QList<CatalogItemPtr> LiveChannelLists::channelsOfCategory(const QString &id) const
{
    if (isBlocked(id))
        return {};
    QList<CatalogItemPtr> out;
    if (id == live_category::keepWatching) {
        QHash<QString, CatalogItemPtr> byId;
        for (const CatalogItemPtr &item : m_section.items) {
            if (m_keepWatching.contains(item->id))
                byId.insert(item->id, item);
        }
        for (const QString &kept : m_keepWatching) {
            if (const CatalogItemPtr item = byId.value(kept))
                out.append(item);
        }
        return out;
    }
    for (const CatalogItemPtr &item : m_section.items) {
        const bool listed = id == live_category::all        ? !m_parental.isCategoryBlocked(item->categoryId)
                            : id == live_category::favourites ? m_favourites.contains(item->id)
                                                              : item->categoryId == id;
        if (listed)
            out.append(item);
    }
    return out;
}

QList<CatalogItemPtr> channelsMatching(QList<CatalogItemPtr> channels, const QString &query)
{
    const QString folded = foldedQuery(query);
    if (!folded.isEmpty())
        channels.removeIf([&](const CatalogItemPtr &item) { return !normalizeForSearch(item->name).contains(folded); });
    return channels;
}

QList<CatalogItemPtr> LiveChannelLists::visibleChannels(const QString &categoryId, const QString &query) const
{
    return channelsMatching(channelsOfCategory(categoryId), query);
}

QList<LiveCategoryEntry> LiveChannelLists::categoryEntries(const QString &query) const
{
    QList<LiveCategoryEntry> entries;
    entries.append({int(m_section.items.size()), QString(live_category::all), tovik::tr(QStringLiteral("all"))});
    if (m_settings.boolValue(setting::showContinueCategory))
        entries.append({int(channelsOfCategory(QString(live_category::keepWatching)).size()),
                        QString(live_category::keepWatching), tovik::tr(QStringLiteral("keep_watching"))});
    entries.append({int(m_favourites.size()), QString(live_category::favourites),
                    tovik::tr(QStringLiteral("favourites"))});

    QHash<QString, int> counts;
    for (const CatalogItemPtr &item : m_section.items)
        ++counts[item->categoryId];
    QList<Category> categories = m_section.categories;
    if (m_settings.boolValue(setting::reverseCategories))
        std::reverse(categories.begin(), categories.end());
    const bool lockMode = m_parental.isLockMode();
    for (const Category &category : categories) {
        if (lockMode || !m_parental.isCategoryBlocked(category.id))
            entries.append({counts.value(category.id), category.id, category.name});
    }

    const QString folded = foldedQuery(query);
    if (!folded.isEmpty())
        entries.removeIf([&](const LiveCategoryEntry &e) { return !normalizeForSearch(e.name).contains(folded); });
    return entries;
}

}  // namespace tovik
