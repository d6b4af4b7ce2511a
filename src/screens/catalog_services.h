#pragma once

#include "data/user_data_store.h"

namespace tovik {

class Clock;
class ParentalFilter;
class SettingsService;

// What the catalogue and detail screens work with; pages made by QML take the
// application's own, tests give theirs.
struct CatalogServices {
    SettingsService &settings;
    ParentalFilter &filter;
    const Clock &clock;
    UserDataStore userData;

    static CatalogServices application();
};

}  // namespace tovik
