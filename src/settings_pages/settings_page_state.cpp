#include "settings_pages/settings_page_state.h"

#include "core/settings_service.h"
#include "core/translator.h"

namespace tovik {

void SettingsServicesUser::setServices(SettingsServices *services)
{
    if (!services || services == m_services)
        return;
    if (m_services) {
        qWarning("%s: the services are given once", metaObject()->className());
        return;
    }
    m_services = services;
    servicesGiven(services->services());
    emit servicesChanged();
}

SettingsPageState::SettingsPageState(QObject *parent) : SettingsServicesUser(parent)
{
    connect(&Translator::instance(), &Translator::languageChanged, this, &SettingsPageState::changed);
    connect(this, &SettingsServicesUser::servicesChanged, this, &SettingsPageState::changed);
}

void SettingsPageState::servicesGiven(const SettingsPagesServices &services)
{
    connect(services.settings, &SettingsService::changed, this, &SettingsPageState::changed);
}

}  // namespace tovik
