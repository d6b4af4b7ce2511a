/*
 * Fills the set of services the home screen runs on and keeps one process-wide copy, built on the
 * first call to shared() and handed out by reference, so a change to it reaches later callers.
 */
#include "screens/home_screen_services.h"

#include "core/clock.h"
#include "core/screen_timers.h"
#include "core/settings_service.h"
#include "data/user_data_store.h"

namespace tovik {

HomeScreenServices HomeScreenServices::standard()
{
    HomeScreenServices services;
    services.clock = &Clock::system();
    services.timers = &TimerSource::system();
    services.settings = &SettingsService::instance();
    services.createUserData = [] { return std::make_unique<UserDataStore>(); };
    return services;
}

HomeScreenServices &HomeScreenServices::shared()
{
    static HomeScreenServices services = standard();
    return services;
}

}  // namespace tovik
