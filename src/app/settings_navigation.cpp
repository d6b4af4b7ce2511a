/*
 * Lets the settings pages open and leave routes on the application's page stack; the service set
 * handed to them keeps a pointer to the navigation, which must outlive its use.
 */
#include "app/settings_navigation.h"

#include "app/navigator.h"

namespace tovik {

void NavigatorSettingsNavigation::open(const QString &route, const QVariantMap &arguments)
{
    m_navigator.push(route, arguments);
}

SettingsPageServices applicationSettingsPageServices(SettingsNavigation &navigation)
{
    SettingsPageServices services = SettingsPageServices::standard();
    services.navigation = &navigation;
    return services;
}

void NavigatorSettingsNavigation::back()
{
    // A pop the stack refuses does nothing.
    if (m_navigator.canGoBack())
        m_navigator.close();
}

}  // namespace tovik
