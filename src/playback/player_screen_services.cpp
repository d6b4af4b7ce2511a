/*
 * Assembles the standard set of player services and wraps a set for QML. Engines and user data
 * come from factories whose results the caller owns, while the other services are shared objects
 * that the set only points to.
 */
#include "playback/player_screen_services.h"

#include "core/clock.h"
#include "core/settings_service.h"
#include "data/guide_service.h"
#include "data/parental_filter.h"
#include "data/user_data_store.h"
#include "playback/media_player.h"
#include "playback/player_settings.h"

#include <QJSEngine>

namespace tovik {

PlayerScreenServices PlayerScreenServices::standard()
{
    PlayerScreenServices services;
    services.createEngine = []() -> std::unique_ptr<PlaybackEngine> { return createMediaPlayer(); };
    services.createUserData = [] { return std::make_unique<UserDataStore>(); };
    services.clock = &Clock::system();
    services.timers = &TimerSource::system();
    services.settings = &SettingsService::instance();
    services.parental = &ParentalFilter::instance();
    services.guides = &GuideService::instance();
    // The window and navigation pointers are still null here; a caller whose screens need them
    // sets them on the returned set.
    return services;
}

PlayerServicesHolder::PlayerServicesHolder(PlayerScreenServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    // QML must never collect the composition root's set.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

}  // namespace tovik
