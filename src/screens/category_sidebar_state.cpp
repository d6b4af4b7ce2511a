/*
 * Builds the sidebar's rows as a list model: the special entries first, then the categories,
 * narrowed by the sidebar's own search text. New content from show, a new search and a language
 * switch go through rebuild, which makes the whole list afresh from the stored values and the
 * settings. The account texts are kept apart from the rows, so setAccount only emits changed.
 */
#include "screens/category_sidebar_state.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/text_folding.h"
#include "screens/catalog_order.h"
#include "screens/subscription_texts.h"

#include <QDateTime>
#include <algorithm>

namespace tovik {

namespace {

std::optional<QDate> expiryDate(std::optional<qint64> expiry)
{
    // Zero and negative values count as no date, which expiresValue shows as unknown.
    if (!expiry || *expiry <= 0)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*expiry).toLocalTime().date();
}

}  // namespace

CategorySidebarState::CategorySidebarState(const SettingsService &settings, const Clock &clock, QObject *parent)
    : QAbstractListModel(parent), m_settings(settings), m_clock(clock)
{
    // Puts the special entries in place before show is first called.
    rebuild();
    connect(&Translator::instance(), &Translator::languageChanged, this, [this] {
        // Names are stored already translated, so a new language needs the entries made again.
        rebuild();
        emit changed();
    });
}

void CategorySidebarState::show(CatalogMode mode, const QList<Category> &categories, const QString &selected,
                                const SidebarCounts &counts)
{
    if (mode == m_mode && categories == m_categories && selected == m_selected && counts == m_counts)
        return;  // the list and its scroll position stay
    m_mode = mode;
    m_categories = categories;
    m_selected = selected;
    m_counts = counts;
    rebuild();
    emit changed();
}

void CategorySidebarState::setAccount(const QString &accountText, std::optional<qint64> expiry)
{
    m_accountText = accountText;
    m_expiry = expiry;
    emit changed();
}

void CategorySidebarState::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    rebuild();
    emit changed();
}

QString CategorySidebarState::accountValue() const
{
    return m_accountText.isEmpty() ? tovik::tr("catalog_account") : m_accountText;
}

QString CategorySidebarState::expiresValue() const
{
    const std::optional<QDate> date = expiryDate(m_expiry);
    if (!date)
        return tovik::tr("unknown");
    return longDateText(*date);
}

QString CategorySidebarState::timeLeftValue() const
{
    // Today comes from the clock handed in, so a test can fix the date.
    return daysLeftText(m_expiry, m_clock.now().date());
}

void CategorySidebarState::rebuild()
{
    QList<Category> entries{{catalog_filter::all, tovik::tr("all"), m_counts.all}};
    if (m_mode != CatalogMode::live)
        entries.append({catalog_filter::recent, tovik::tr("recently_added"), m_counts.recent});
    if (m_settings.boolValue(setting::showContinueCategory))
        entries.append({catalog_filter::keepWatching, tovik::tr("keep_watching"), m_counts.keepWatching});
    entries.append({catalog_filter::favorites, tovik::tr("favourites"), m_counts.favorites});
    // Reversed in a copy, because show compares m_categories with the order it is given next time.
    QList<Category> categories = m_categories;
    if (m_settings.boolValue(setting::reverseCategories))
        std::reverse(categories.begin(), categories.end());
    entries += categories;

    const QString wanted = normalizeForSearch(m_search);
    if (!wanted.isEmpty()) {
        // Names are normalised the same way as the search text. The special entries are filtered
        // too, so the list can end up empty.
        entries.removeIf([&](const Category &entry) { return !normalizeForSearch(entry.name).contains(wanted); });
    }
    // Rows may come, go and move all at once, so views are told to read everything again.
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int CategorySidebarState::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is one of its rows, has no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CategorySidebarState::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Category &entry = m_entries[index.row()];
    switch (role) {
    case EntryIdRole:
        return entry.id;
    case Qt::DisplayRole:
    case NameRole:
        return entry.name;
    case CountRole:
        return entry.count;
    case SelectedRole:
        // Worked out on each read; a new selection reaches the views through the model reset that
        // show causes.
        return entry.id == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> CategorySidebarState::roleNames() const
{
    return {{EntryIdRole, "entryId"}, {NameRole, "name"}, {CountRole, "count"}, {SelectedRole, "selected"}};
}

}  // namespace tovik
