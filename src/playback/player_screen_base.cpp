/*
 * Makes the parts that players share from their services, and passes the engine's states on to the
 * page as signals. The engine is made by whichever call needs it first and is disposed by
 * endPlayback. takeServices must come before playback, since the engine factory, chrome and
 * retries depend on it.
 */
#include "playback/player_screen_base.h"

#include "core/settings_service.h"
#include "playback/player_settings.h"

#include <algorithm>

namespace tovik {

void PlayerScreenBase::takeServices(PlayerScreenServices services)
{
    PlayerPageState::takeServices(std::move(services));
    m_chrome.emplace(*this, *m_services.timers, *m_services.clock, m_services.window, this);
    m_retry.emplace(*m_services.timers);
    const SettingsService &settings = *m_services.settings;
    m_fit = videoFitFromText(settings.stringValue(setting::defaultFit));
    m_volume = settings.doubleValue(setting::defaultVolume);
    connect(&*m_retry, &RetryPolicy::messageChanged, this, &PlayerScreenBase::messageChanged);
}

PlaybackEngine &PlayerScreenBase::engine()
{
    if (!m_engine)
        m_engine = m_services.createEngine();
    return *m_engine;
}

VideoSurface *PlayerScreenBase::surface()
{
    // A read before the services are given or after leaving makes nothing; it gets the surface as
    // it is, null if there is none.
    if (!m_surface && !m_left && m_services.createEngine)
        m_surface = videoSurfaceFor(engine(), m_services.settings->boolValue(setting::hardwareAcceleration), this);
    return m_surface;
}

void PlayerScreenBase::followEngine(PlaybackEngine &player)
{
    connect(&player, &PlaybackEngine::playing, this, [this](bool value) {
        m_playing = value;
        emit playingChanged();
    });
    connect(&player, &PlaybackEngine::buffering, this, [this](bool value) {
        m_buffering = value;
        emit bufferingChanged();
    });
}

void PlayerScreenBase::changeVolume(double volume)
{
    // Clamped before the signal, so 130 is both announced and sent to the engine as 100.
    m_volume = std::clamp(volume, 0.0, 100.0);
    emit volumeChanged();
    engine().setVolume(m_volume);
}

void PlayerScreenBase::setFit(VideoFit fit)
{
    m_fit = fit;
    emit fitChanged();
}

void PlayerScreenBase::endPlayback()
{
    m_chrome->leave();
    m_retry->stop();
    // An engine that was never used is not made just to be disposed. Disconnecting first keeps
    // notices sent during disposal from reaching this screen.
    if (m_engine) {
        m_engine->disconnect(this);
        m_engine->dispose();
    }
}

}  // namespace tovik
