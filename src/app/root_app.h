#pragma once

#include "app/navigator_sign_in_pages.h"
#include "app/player_services.h"
#include "app/settings_navigation.h"
#include "playback/player_screen_state.h"

#include <memory>

class QQuickWindow;

namespace tovik {

class Navigator;
class ProfileSource;
class RepositoryFactory;
class StartRouterState;
class WindowModes;

// Loads the root application into the window's content; the router state
// decides its first page. False when it could not be built.
bool showRootApp(QQuickWindow &window, StartRouterState &router);

// The services the composition root gives the pages of each family; a
// family without its set opens pages that build but do nothing.
struct AppPageServices {
    PlayerServicesHolder *players = nullptr;
    SettingsPageServicesHolder *settings = nullptr;
};

// The pages the application opens by name, each with the arguments it takes,
// and each family given its services.
void addAppRoutes(Navigator &navigator, const AppPageServices &services = {});

// The composition root: makes the services the pages use, over the stores
// start-up has opened, and hands them to the pages through the navigator's
// routes. Lives until the pages are gone.
class RootApp {
public:
    RootApp(Navigator &navigator, WindowModes &modes);
    ~RootApp();

    bool show(QQuickWindow &window);

private:
    Navigator &m_navigator;
    std::unique_ptr<ProfileSource> m_profiles;
    std::unique_ptr<RepositoryFactory> m_repositories;
    WindowModesPlayerControl m_playerWindow;
    NavigatorPlayerNavigation m_playerNavigation;
    PlayerServicesHolder m_players;
    NavigatorSignInPages m_signInPages;
    NavigatorSettingsNavigation m_settingsNavigation;
    SettingsPageServicesHolder m_settingsPages;
    std::unique_ptr<StartRouterState> m_router;
};

}  // namespace tovik
