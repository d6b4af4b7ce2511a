#include "screens/catalog_pages.h"

#include "data/pending_answers.h"

namespace tovik {

namespace {
struct Installed {
    CatalogPages::Push push;
    CatalogPages::Close close;
};

Installed &installed()
{
    static Installed pages;
    return pages;
}
}  // namespace

void CatalogPages::install(Push push, Close close)
{
    installed() = {std::move(push), std::move(close)};
}

QFuture<QVariant> CatalogPages::push(const QString &route, const QVariantMap &arguments)
{
    return installed().push ? installed().push(route, arguments) : cancelledFuture<QVariant>();
}

void CatalogPages::close()
{
    if (installed().close)
        installed().close();
}

}  // namespace tovik
