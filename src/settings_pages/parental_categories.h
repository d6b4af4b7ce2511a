#pragma once

#include "data/catalog_model.h"

#include <QList>
#include <QSet>
#include <QString>

namespace tovik {

class CatalogRepository;

// A name looks adult when its lower-cased form holds one of the adult keywords.
bool looksAdult(const QString &name);

struct CategoryRow {
    int count = 0;
    QString id;
    CatalogMode kind = CatalogMode::live;
    QString name;

    bool operator==(const CategoryRow &) const = default;
};

// The categories of the sections the repository holds, blocked ones included,
// in the order live, films, series.
QList<CategoryRow> loadedCategories(const CatalogRepository &repository);
// Those whose name in search form holds the search (trimmed, in search form;
// blank keeps all), adult-looking names first, each group by name in search form.
QList<CategoryRow> listedCategories(QList<CategoryRow> rows, const QString &search);
// The blocked ids with every adult-looking category added.
QSet<QString> withAdultCategories(QSet<QString> blocked, const QList<CategoryRow> &rows);

}  // namespace tovik
