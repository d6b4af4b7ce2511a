/*
 * Guards the life of a page's state with flags: playing starts only with services and before
 * leaving, and each happens at most once.
 */
#include "playback/player_page_state.h"

#include "core/given_once.h"

namespace tovik {

void PlayerPageState::setServicesHolder(PlayerServicesHolder *holder)
{
    if (!takeHolderOnce(*this, m_holder, holder, m_hasServices))
        return;
    // The set is copied before the signal, so bindings that reread on servicesChanged find the
    // parts made.
    takeServices(holder->services());
    emit servicesChanged();
}

void PlayerPageState::takeServices(PlayerScreenServices services)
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
    // Set even without services, so that a later start() does nothing.
    m_left = true;
    return m_hasServices;
}

}  // namespace tovik
