#include "playback/player_page_state.h"

namespace tovik {

void PlayerPageState::setServices(PlayerServices *services)
{
    if (!services || services == m_servicesObject)
        return;
    if (m_hasServices) {
        qWarning("%s: the services are given once", metaObject()->className());
        return;
    }
    m_servicesObject = services;
    useServices(services->services());
    emit servicesChanged();
}

void PlayerPageState::useServices(PlayerScreenServices services)
{
    m_services = std::move(services);
    m_hasServices = true;
}

void PlayerPageState::start()
{
    if (m_started || m_left)
        return;
    if (!m_hasServices) {
        qWarning("%s: started without its services", metaObject()->className());
        Q_ASSERT_X(false, "PlayerPageState::start", "no services");
        return;
    }
    m_started = true;
    startPlaying();
}

bool PlayerPageState::startLeaving()
{
    if (m_left)
        return false;
    m_left = true;
    return m_hasServices;
}

}  // namespace tovik
