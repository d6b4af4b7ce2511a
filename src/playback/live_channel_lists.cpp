/*
 * Selects the live channels to show for a category and a search text, and builds the list of
 * categories with their counts. visibleChannels() chains the two steps: channelsOfCategory() picks
 * by category id, then channelsMatching() narrows by name. The ids for all, favourites and keep
 * watching are not matched against the channels' own category but handled as special selections.
 * Favourites and keep watching depend on the ids last handed to setUserLists().
 */
#include "playback/live_channel_lists.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "data/items_where.h"
#include "data/parental_filter.h"
#include "data/text_folding.h"
#include "data/utf8_text_set.h"

#include <QByteArray>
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
{}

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
    // Checked before any selection, so a blocked id gives an empty list whichever kind it is.
    if (isBlocked(id))
        return {};
    if (id == live_category::keepWatching) {
        const Utf8TextSet wanted(m_keepWatching);
        // The result must follow the order of m_keepWatching, not that of the section, so matching
        // items are first gathered by id. With kept ids c, a and section items a, b, c, the result
        // is c, a. If two items share an id, the later one replaces the earlier.
        QHash<QString, CatalogItemPtr> byId;
        for (const CatalogItemPtr &item : m_section.items) {
            if (wanted.contains(*item, ItemText::id))
                byId.insert(item->id(), item);
        }
        QList<CatalogItemPtr> out;
        for (const QString &kept : m_keepWatching) {
            // A kept id with no channel in the section yields a null pointer and is left out.
            if (const CatalogItemPtr item = byId.value(kept))
                out.append(item);
        }
        return out;
    }
    if (id == live_category::all)
        return m_parental.visibleItems(m_section.items);
    if (id == live_category::favourites) {
        const Utf8TextSet favourites(m_favourites);
        return itemsWhere(m_section.items,
                          [&](const CatalogItem &item) { return favourites.contains(item, ItemText::id); });
    }
    // Converted once here, so the scan compares UTF-8 bytes instead of converting the id of each
    // item.
    const QByteArray categoryId = id.toUtf8();
    return itemsWhere(m_section.items,
                      [&](const CatalogItem &item) { return item.utf8(ItemText::categoryId) == categoryId; });
}

CatalogItemPtr channelWithId(const QList<CatalogItemPtr> &channels, const QString &id)
{
    const QByteArray wanted = id.toUtf8();
    const auto found = std::find_if(channels.cbegin(), channels.cend(),
                                    [&](const CatalogItemPtr &item) { return item->utf8(ItemText::id) == wanted; });
    // The first match wins when an id occurs twice; nullptr means no channel has it.
    return found == channels.cend() ? nullptr : *found;
}

QList<CatalogItemPtr> channelsMatching(QList<CatalogItemPtr> channels, const QString &query)
{
    // Query and names go through the same folding, so they compare alike. A query of blanks only
    // folds to nothing and leaves the list whole. The list was taken by value, so removing entries
    // does not alter the caller's.
    const QString folded = foldedQuery(query);
    if (!folded.isEmpty())
        channels.removeIf(
            [&](const CatalogItemPtr &item) { return !normalizeForSearch(item->name()).contains(folded); });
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
    entries.append(
        {int(m_favourites.size()), QString(live_category::favourites), tovik::tr(QStringLiteral("favourites"))});

    QList<Category> categories = countedCategories(m_section.categories, m_section.items);
    // Only the section's own categories are reversed; the fixed entries added above stay at the
    // front.
    if (m_settings.boolValue(setting::reverseCategories))
        std::reverse(categories.begin(), categories.end());
    // In lock mode blocked categories are listed too, though channelsOfCategory() still returns
    // nothing for an id while it is blocked.
    const bool lockMode = m_parental.isLockMode();
    for (const Category &category : categories) {
        if (lockMode || !m_parental.isCategoryBlocked(category.id))
            entries.append({category.count, category.id, category.name});
    }

    // Filtering comes last so that it covers the fixed entries as well, which are matched by their
    // translated names.
    const QString folded = foldedQuery(query);
    if (!folded.isEmpty())
        entries.removeIf([&](const LiveCategoryEntry &e) { return !normalizeForSearch(e.name).contains(folded); });
    return entries;
}

}  // namespace tovik
