#pragma once

#include "settings_pages/settings_rows.h"

namespace tovik {

class Navigator;

// The settings pages' page stack: the application's navigator.
class NavigatorSettingsNavigation : public SettingsNavigation {
public:
    explicit NavigatorSettingsNavigation(Navigator &navigator) : m_navigator(navigator) {}
    void open(const QString &route, const QVariantMap &arguments = {}) override;
    void back() override;

private:
    Navigator &m_navigator;
};

// The set the application's settings pages are given: the application's
// settings, clock and guides over the page stack.
SettingsPageServices applicationSettingsPageServices(SettingsNavigation &navigation);

}  // namespace tovik
