/*
 * Hands the sign-in pages' requests to the Navigator; the future from push carries the opened
 * page's result.
 */
#include "app/navigator_sign_in_pages.h"

#include "app/navigator.h"

namespace tovik {

QFuture<QVariant> NavigatorSignInPages::push(const QString &route, const QVariantMap &arguments)
{
    return m_navigator.push(route, arguments);
}

void NavigatorSignInPages::close(const QVariant &result)
{
    m_navigator.close(result);
}

}  // namespace tovik
