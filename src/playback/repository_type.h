#pragma once

#include "data/catalog_repository.h"

#include <QtQml/qqml.h>

namespace tovik {

// An account's repository as the pages above the data layer pass it on. This
// is the lowest QML module that links the data layer, so the one that names it.
struct CatalogRepositoryType {
    Q_GADGET
    QML_FOREIGN(tovik::CatalogRepository)
    QML_NAMED_ELEMENT(CatalogRepository)
    QML_UNCREATABLE("a page is given its account's repository")
};

}  // namespace tovik
