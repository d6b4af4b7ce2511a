/*
 * Passes page requests on to one pair of functions kept for the whole process, so install has to
 * run before push or close has an effect.
 */
#include "screens/catalog_pages.h"

#include "data/pending_answers.h"

namespace tovik {

namespace {
struct Installed {
    CatalogPages::Push push;
    CatalogPages::Close close;
};

Installed &installedPageFunctions()
{
    // Built on first use, so the order of static initialisation does not matter.
    static Installed pages;
    return pages;
}
}  // namespace

void CatalogPages::install(Push push, Close close)
{
    installedPageFunctions() = {std::move(push), std::move(close)};
}

QFuture<QVariant> CatalogPages::push(const QString &route, const QVariantMap &arguments)
{
    return installedPageFunctions().push ? installedPageFunctions().push(route, arguments)
                                         : cancelledFuture<QVariant>();
}

void CatalogPages::close()
{
    if (installedPageFunctions().close)
        installedPageFunctions().close();
}

}  // namespace tovik
