/*
 * Gathers the application-wide settings, filter and clock, with a UserDataStore made for each
 * call.
 */
#include "screens/catalog_services.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "data/parental_filter.h"

namespace tovik {

CatalogServices CatalogServices::application()
{
    return {SettingsService::instance(), ParentalFilter::instance(), Clock::system(), UserDataStore()};
}

}  // namespace tovik
