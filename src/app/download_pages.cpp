#include "app/download_pages.h"

#include "app/navigator.h"

namespace tovik {

void NavigatorDownloadPages::open(const QUrl &page, const QVariantMap &properties)
{
    m_navigator.push(page, properties);
}

void NavigatorDownloadPages::closeCurrent()
{
    m_navigator.close();
}

}  // namespace tovik
