/*
 * Offers the guide countries as a searchable list and stores the one picked. The options are
 * worked out anew on each reading from the search text, the country table and the system's region.
 * A change of search, services or settings emits changed, which makes the page read them again.
 */
#include "settings_pages/guide_country_state.h"

#include "core/settings_service.h"
#include "core/translator.h"
#include "data/guide_countries.h"
#include "data/guide_service.h"
#include "data/text_folding.h"
#include "settings_pages/settings_rows.h"

namespace tovik {

namespace {

QVariantMap option(const QString &value, const QString &label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

}  // namespace

QString localGuideCountryLabel(const QString &regionCode)
{
    const std::optional<GuideCountry> country = guideCountryForRegion(regionCode);
    if (!country)
        return tovik::tr(QStringLiteral("guide_country_no_listings_country"));
    return tovik::tr(QStringLiteral("guide_country_this_computer_s_country")) + QStringLiteral(" — ") + country->name;
}

QVariantList guideCountryOptions(const QString &search, const QString &regionCode)
{
    // The query and the names are folded by the same function, so both sides compare alike. A
    // search of spaces alone trims to nothing and shows the full list.
    const QString query = normalizeForSearch(search.trimmed());
    QVariantList options;
    // This option carries an empty value instead of a country id, and it is left out as soon as
    // something is typed.
    if (query.isEmpty())
        options.append(option(QString(), localGuideCountryLabel(regionCode)));
    for (const GuideCountry &country : guideCountries()) {
        if (!query.isEmpty() && !normalizeForSearch(country.name).contains(query))
            continue;
        options.append(option(country.id,
                              country.name + QStringLiteral("  ·  ")
                                  + trCount(QStringLiteral("guide_country_0_channels"), country.channels)));
    }
    return options;
}

GuideCountryState::GuideCountryState(QObject *parent) : SettingsPageServicesUser(parent)
{
    connect(this, &SettingsPageServicesUser::servicesChanged, this, &GuideCountryState::changed);
}

void GuideCountryState::servicesGiven(const SettingsPageServices &services)
{
    // The settings are known only once the services arrive, so the connection is made here and not
    // in the constructor.
    connect(services.settings, &SettingsService::changed, this, &GuideCountryState::changed);
}

void GuideCountryState::setSearch(const QString &search)
{
    m_search = search;
    emit changed();
}

QVariantList GuideCountryState::options() const
{
    return guideCountryOptions(m_search, systemCountryCode());
}

QString GuideCountryState::current() const
{
    return settings() ? settings()->stringValue(setting::guideCountry) : QString();
}

QString GuideCountryState::subtitle() const
{
    // Resolves the stored choice together with the system's region; the result is empty when no
    // country comes out of it.
    const std::optional<GuideCountry> country = chosenGuideCountryFor(current(), systemCountryCode());
    return country ? country->name : QString();
}

void GuideCountryState::pick(const QString &countryId)
{
    const SettingsPageServices *given = services();
    if (!given)
        return;
    // The setting is stored before the guides are dropped, so that a reload cannot start with the
    // old country. The guide service may be absent; the settings may not.
    given->settings->setValue(setting::guideCountry, countryId);
    // The next programme lookup loads the guides again, with the new country.
    if (given->guides)
        given->guides->reset();
}

}  // namespace tovik
