#pragma once

#include "data/catalog_model.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tovik {

class ParentalFilter;
class SettingsService;

// One entry of the live player's category panel.
struct LiveCategoryEntry {
    int count = 0;
    QString id;
    QString name;
    bool operator==(const LiveCategoryEntry &) const = default;
};

namespace live_category {
inline constexpr QLatin1StringView all{"all"};
inline constexpr QLatin1StringView keepWatching{"__continue"};
inline constexpr QLatin1StringView favourites{"__favorites"};
}  // namespace live_category

// The first channel with the id; none when no channel has it.
CatalogItemPtr channelWithId(const QList<CatalogItemPtr> &channels, const QString &id);

// The channels whose folded name holds the trimmed, folded query; all of them
// for an empty query.
QList<CatalogItemPtr> channelsMatching(QList<CatalogItemPtr> channels, const QString &query);

// Which channels and categories the live player lists, given the section, the
// profile's own lists and the parental filter. Lists share the section's items.
class LiveChannelLists {
public:
    LiveChannelLists(const ParentalFilter &parental, const SettingsService &settings);

    void setSection(const CatalogSection &section) { m_section = section; }
    const CatalogSection &section() const { return m_section; }
    void setUserLists(const QSet<QString> &favourites, const QStringList &keepWatching);
    const QSet<QString> &favourites() const { return m_favourites; }

    bool isBlocked(const QString &categoryId) const;
    QList<CatalogItemPtr> channelsOfCategory(const QString &id) const;
    // The category's channels whose folded name holds the folded query.
    QList<CatalogItemPtr> visibleChannels(const QString &categoryId, const QString &query) const;
    QList<LiveCategoryEntry> categoryEntries(const QString &query) const;

private:
    const ParentalFilter &m_parental;
    const SettingsService &m_settings;
    CatalogSection m_section;
    QSet<QString> m_favourites;
    QStringList m_keepWatching;
};

}  // namespace tovik
