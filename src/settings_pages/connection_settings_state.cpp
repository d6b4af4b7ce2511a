/*
 * Backs the connection page with a connection test, the guide country's name and a way to open the
 * network settings. The services supply the test's settings, while the repository supplies the
 * account it runs against.
 */
#include "settings_pages/connection_settings_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/guide_countries.h"
#include "settings_pages/network_settings_opener.h"
#include "settings_pages/settings_rows.h"

namespace tovik {

ConnectionSettingsState::ConnectionSettingsState(QObject *parent) : SettingsPageServicesUser(parent), m_test(this)
{
    connect(this, &SettingsPageServicesUser::servicesChanged, this, &ConnectionSettingsState::settingsChanged);
}

void ConnectionSettingsState::servicesGiven(const SettingsPageServices &services)
{
    // `services.settings` must not be null, as it is dereferenced without a check.
    m_test.setSettings(*services.settings);
    connect(services.settings, &SettingsService::changed, this, &ConnectionSettingsState::settingsChanged);
}

void ConnectionSettingsState::setRepository(CatalogRepository *repository)
{
    m_repository = repository;
    emit repositoryChanged();
}

QString ConnectionSettingsState::guideCountryName() const
{
    const std::optional<GuideCountry> country = chosenGuideCountry();
    return country ? country->name : tovik::tr(QStringLiteral("guide_country_no_listings_country"));
}

void ConnectionSettingsState::runTest()
{
    // Without a repository, or once it has been destroyed, the test gets a default profile and a
    // null pointer.
    m_test.run(m_repository ? m_repository->profile() : Profile{}, m_repository.data());
}

void ConnectionSettingsState::openNetworkSettings()
{
    // Qualified to reach the free function, since the plain name means this method here.
    if (!tovik::openNetworkSettings())
        emit notice(tovik::tr(QStringLiteral("network_could_not_open_network_settings")));
}

}  // namespace tovik
