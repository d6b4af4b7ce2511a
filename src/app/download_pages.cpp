/*
 * Passes page requests to the Navigator; open gives no result handler, so the result is dropped.
 */
#include "app/download_pages.h"

#include "app/navigator.h"

namespace tovik {

void NavigatorDownloadPages::open(const QString &route, const QVariantMap &arguments)
{
    m_navigator.open(route, arguments);
}

void NavigatorDownloadPages::closeCurrent()
{
    m_navigator.close();
}

}  // namespace tovik
