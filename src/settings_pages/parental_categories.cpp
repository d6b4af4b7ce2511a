/*
 * Collects the loaded categories, orders and filters them for the parental page, and recognises
 * adult names by keyword. loadedCategories makes the plain rows that the other two list functions
 * take. looksAdult serves both the sorting and the bulk blocking, so a new keyword changes both.
 */
#include "settings_pages/parental_categories.h"

#include "data/catalog_repository.h"
#include "data/text_folding.h"

#include <algorithm>

namespace tovik {

bool looksAdult(const QString &name)
{
    static const QStringList keywords = {
        QStringLiteral("xxx"),    QStringLiteral("adult"),    QStringLiteral("porn"),
        QStringLiteral("erotic"), QStringLiteral("erotik"),   QStringLiteral("+18"),
        QStringLiteral("18+"),    QStringLiteral("yetişkin"), QStringLiteral("yetiskin"),
    };
    const QString lower = name.toLower();
    return std::any_of(keywords.cbegin(), keywords.cend(), [&](const QString &word) { return lower.contains(word); });
}

QList<CategoryRow> loadedCategories(const CatalogRepository &repository)
{
    QList<CategoryRow> rows;
    for (CatalogMode mode : {CatalogMode::live, CatalogMode::movies, CatalogMode::series}) {
        // A section that is not loaded gives no value and is skipped; nothing here starts a load.
        const std::optional<CatalogSection> section = repository.loadedSection(mode);
        if (!section)
            continue;
        for (const Category &category : section->categories)
            rows.append({category.count, category.id, mode, category.name});
    }
    return rows;
}

QList<CategoryRow> listedCategories(QList<CategoryRow> rows, const QString &search)
{
    const QString query = normalizeForSearch(search.trimmed());
    struct Keyed {
        bool adult;
        QString key;
        CategoryRow row;
    };
    QList<Keyed> keyed;
    for (CategoryRow &row : rows) {
        QString key = normalizeForSearch(row.name);
        // The adult test reads the original name, not the search key. It must stay ahead of the
        // moved row: braces evaluate left to right, and the name is gone after the move.
        if (query.isEmpty() || key.contains(query))
            keyed.append({looksAdult(row.name), std::move(key), std::move(row)});
    }
    // Adult rows lead, then keys decide: "sports", an adult "xxx" and "action" come out as "xxx",
    // "action", "sports". Being stable, the sort leaves equal keys in the order they were loaded.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.adult != b.adult)
            return a.adult;
        return a.key < b.key;  // QString compares by UTF-16 code units
    });
    QList<CategoryRow> listed;
    listed.reserve(keyed.size());
    for (Keyed &entry : keyed)
        listed.append(std::move(entry.row));
    return listed;
}

QSet<QString> withAdultCategories(QSet<QString> blocked, const QList<CategoryRow> &rows)
{
    for (const CategoryRow &row : rows) {
        if (looksAdult(row.name))
            blocked.insert(row.id);
    }
    return blocked;
}

}  // namespace tovik
