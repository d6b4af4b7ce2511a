#include "app/settings_navigation.h"

#include "app/navigator.h"

namespace tovik {

void NavigatorSettingsNavigation::open(const QString &route)
{
    m_navigator.push(route);
}

void NavigatorSettingsNavigation::back()
{
    // A pop the stack refuses does nothing.
    if (m_navigator.canGoBack())
        m_navigator.close();
}

}  // namespace tovik
