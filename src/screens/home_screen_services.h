#pragma once

#include <functional>
#include <memory>

namespace tovik {

class Clock;
class SettingsService;
class SignInPages;
class TimerSource;
class UserDataStore;

// What the home screen and its parts work with.
struct HomeScreenServices {
    const Clock *clock = nullptr;
    TimerSource *timers = nullptr;
    SettingsService *settings = nullptr;
    std::function<std::unique_ptr<UserDataStore>()> createUserData;
    SignInPages *pages = nullptr;  // none: the ones the application installed

    // The system clock and timers, the application's settings and stores.
    static HomeScreenServices standard();
    static HomeScreenServices &shared();
};

}  // namespace tovik
