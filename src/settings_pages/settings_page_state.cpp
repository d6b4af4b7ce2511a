/*
 * Hands a page's services to its state object and turns later changes into one signal that tells
 * the page to read its texts again.
 */
#include "settings_pages/settings_page_state.h"

#include "core/given_once.h"
#include "core/settings_service.h"
#include "core/translator.h"

namespace tovik {

void SettingsPageServicesUser::setServicesHolder(SettingsPageServicesHolder *holder)
{
    if (!takeHolderOnce(*this, m_holder, holder, m_holder != nullptr))
        return;
    // The hook runs before the signal, so a derived class has its own connections in place when
    // listeners start to read.
    servicesGiven(holder->services());
    emit servicesChanged();
}

SettingsPageState::SettingsPageState(QObject *parent) : SettingsPageServicesUser(parent)
{
    connect(&Translator::instance(), &Translator::languageChanged, this, &SettingsPageState::changed);
    // The arrival of the services counts as a change too, since texts read earlier were empty.
    connect(this, &SettingsPageServicesUser::servicesChanged, this, &SettingsPageState::changed);
}

void SettingsPageState::servicesGiven(const SettingsPageServices &services)
{
    connect(services.settings, &SettingsService::changed, this, &SettingsPageState::changed);
}

}  // namespace tovik
