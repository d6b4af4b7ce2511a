/*
 * Turns a flat list of search hits into the rows of a list view: for each kind of item a heading,
 * followed by rows of as many tiles as the width holds. setResults() groups the hits into sections
 * and setAvailableWidth() changes the tiles per row; both end in rebuildRows(), which cuts the
 * sections into rows. Rows store only indexes into the sections, so a change to the sections must
 * be followed by a rebuild before the rows are read.
 */
#include "screens/home_search_results.h"

#include "core/translator.h"
#include "screens/home_item_list_model.h"

#include <algorithm>

namespace tovik {

namespace {

QString headingKey(CatalogMode mode)
{
    switch (mode) {
    case CatalogMode::live:
        return QStringLiteral("home_live_tv_0");
    case CatalogMode::movies:
        return QStringLiteral("home_films_0");
    case CatalogMode::series:
        return QStringLiteral("home_series_0");
    }
    return {};
}

}  // namespace

void HomeSearchResults::setResults(const QList<CatalogItemPtr> &items, const QSet<QString> &favoriteIds)
{
    m_sections.clear();
    // The order of this list is the order on screen. Within a section the hits keep the order they
    // came in, and a mode without hits gets no section, hence no heading.
    for (const CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series}) {
        Section section{mode, {}};
        for (const CatalogItemPtr &item : items) {
            if (item->mode() == mode)
                section.items.append(item);
        }
        if (!section.items.isEmpty())
            m_sections.append(std::move(section));
    }
    m_favoriteIds = favoriteIds;
    rebuildRows();
}

void HomeSearchResults::setFavoriteIds(const QSet<QString> &favoriteIds)
{
    m_favoriteIds = favoriteIds;
    // Marks are looked up when tiles are read, so announcing ItemsRole is enough and the view is
    // not reset. Without rows the last index would be -1.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {ItemsRole});
}

void HomeSearchResults::setAvailableWidth(double width)
{
    if (qFuzzyCompare(width, m_availableWidth))
        return;
    m_availableWidth = width;
    rebuildRows();
}

void HomeSearchResults::rebuildRows()
{
    beginResetModel();
    m_rows.clear();
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections[s];
        const double extent = section.mode == CatalogMode::live ? kChannelTileExtent : kPosterTileExtent;
        // At least one column, so that a width still at zero or narrower than a tile cannot stop
        // the loop below from advancing. Seven hits in three columns give a heading and rows
        // starting at 0, 3 and 6 with 3, 3 and 1 tiles.
        const int columns = std::max(1, int(m_availableWidth / extent));
        m_rows.append(Row{s});
        for (int first = 0; first < section.items.size(); first += columns)
            m_rows.append(Row{s, first, int(std::min<qsizetype>(columns, section.items.size() - first))});
    }
    endResetModel();
    emit layoutChanged();
}

CatalogItemPtr HomeSearchResults::itemAt(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const Row &r = m_rows[row];
    // A negative first marks a heading. The column is checked against the tiles of this row, since
    // the last row of a section may be shorter.
    if (r.first < 0 || column < 0 || column >= r.count)
        return nullptr;
    return m_sections[r.section].items[r.first + column];
}

int HomeSearchResults::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HomeSearchResults::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    const Section &section = m_sections[row.section];
    switch (role) {
    case KindRole:
        if (row.first < 0)
            return QStringLiteral("heading");
        return section.mode == CatalogMode::live ? QStringLiteral("channels") : QStringLiteral("posters");
    case TitleRole:
        return row.first < 0 ? trArgs(headingKey(section.mode), {section.items.size()}) : QString();
    case ItemsRole: {
        QVariantList tiles;
        // For a heading the condition fails at once, and the list stays empty.
        for (int i = row.first; row.first >= 0 && i < row.first + row.count; ++i) {
            QVariantMap tile = itemCardValue(*section.items[i]);
            tile.insert(QStringLiteral("favorite"), m_favoriteIds.contains(section.items[i]->id()));
            tiles.append(tile);
        }
        return tiles;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeSearchResults::roleNames() const
{
    return {{KindRole, "kind"}, {TitleRole, "title"}, {ItemsRole, "items"}};
}

}  // namespace tovik
