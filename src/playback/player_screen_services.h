#pragma once

#include "core/screen_timers.h"
#include "playback/playback_engine.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace tovik {

class Clock;
class GuideService;
class ParentalFilter;
class PlayerNavigation;
class PlayerWindowControl;
class SettingsService;
class UserDataStore;

// The collaborators of the player screens. The application's composition
// root makes one set and gives it to the player pages it opens; tests build
// their own.
struct PlayerScreenServices {
    std::function<std::unique_ptr<PlaybackEngine>()> createEngine;
    std::function<std::unique_ptr<UserDataStore>()> createUserData;
    const Clock *clock = nullptr;
    TimerSource *timers = nullptr;
    const SettingsService *settings = nullptr;
    PlayerWindowControl *window = nullptr;  // none: the window modes stay as they are
    PlayerNavigation *navigation = nullptr;  // none: the screen cannot close itself
    const ParentalFilter *parental = nullptr;  // the live player's
    GuideService *guides = nullptr;  // the live player's

    // The real engine, user data, clock, timers, settings, parental filter
    // and guides; no window, no navigation.
    static PlayerScreenServices standard();
};

// A set of player services as QML passes it on: a player page's `services`,
// which its route gives it. The page hands it to its state before any binding
// reads the state, since the state's parts are made over it.
class PlayerServicesHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a player page is given its services by its route")

public:
    explicit PlayerServicesHolder(PlayerScreenServices services = {}, QObject *parent = nullptr);

    PlayerScreenServices &services() { return m_services; }
    const PlayerScreenServices &services() const { return m_services; }

private:
    PlayerScreenServices m_services;
};

}  // namespace tovik
