/*
 * Picks a guide country from a fixed table, by a saved id or by a region code. The table is turned
 * into rows once; the public list and the region map are each copied from those rows on first use
 * and stay unchanged, so they can be read from several threads. A choice goes from the setting to
 * the id lookup or, when the setting is empty, from the system's country code to the region
 * lookup. The two routes never mix: an id that matches no row gives no country.
 */
#include "data/guide_countries.h"

#include "core/settings_service.h"
#include "core/translator.h"

#include <QHash>

namespace tovik {

namespace {

// Pairs a country with its region code for use in this file; the public list drops the code and
// the region map keys on it.
struct CountryRow {
    GuideCountry country;
    QString region;  // ISO 3166-1 alpha-2; "" for the worldwide entry
};

// The one source of the public list and of the region map. It is built on the first call, once
// even if threads race for it, and the reference stays good for the rest of the run.
const QList<CountryRow> &countryRows()
{
    static const QList<CountryRow> rows = [] {
        struct Row {
            const char *id;
            const char *name;
            const char *region;
            int channels;
            std::initializer_list<const char *> files;
        };
        // Rows stand in byte order of their names, which puts Réunion after Russia, and callers
        // see this order as nothing here sorts it. Ids and region codes are unique, and both
        // lookups count on that. Files have to be listed by hand: their numbers can skip or run
        // out of order, as in bulgaria with 2, 4 and 1.
        static const Row table[] = {
            {"albania", "Albania", "AL", 187, {"albania.xml"}},
            {"argentina", "Argentina", "AR", 226, {"argentina.xml"}},
            {"australia", "Australia", "AU", 363, {"australia.xml"}},
            {"austria", "Austria", "AT", 204, {"austria.xml"}},
            {"barbados", "Barbados", "BB", 50, {"barbados.xml"}},
            {"belgium", "Belgium", "BE", 263, {"belgium.xml"}},
            {"bolivia", "Bolivia", "BO", 196, {"bolivia1.xml", "bolivia2.xml"}},
            {"bosnia", "Bosnia and Herzegovina", "BA", 298, {"bosnia.xml"}},
            {"brazil",
             "Brazil",
             "BR",
             1377,
             {"brazil1.xml", "brazil4.xml", "brazil3.xml", "brazil2.xml", "brazil5.xml"}},
            {"bulgaria", "Bulgaria", "BG", 400, {"bulgaria2.xml", "bulgaria4.xml", "bulgaria1.xml"}},
            {"canada", "Canada", "CA", 863, {"canada.xml"}},
            {"chile", "Chile", "CL", 394, {"chile2.xml", "chile1.xml"}},
            {"china", "China", "CN", 171, {"china1.xml", "china3.xml"}},
            {"colombia", "Colombia", "CO", 369, {"colombia1.xml", "colombia2.xml"}},
            {"costarica", "Costa Rica", "CR", 70, {"costarica1.xml"}},
            {"croatia", "Croatia", "HR", 432, {"croatia.xml"}},
            {"cyprus", "Cyprus", "CY", 222, {"cyprus2.xml", "cyprus1.xml"}},
            {"czech", "Czechia", "CZ", 1201, {"czech3.xml", "czech4.xml", "czech1.xml"}},
            {"denmark", "Denmark", "DK", 109, {"denmark.xml"}},
            {"dominican", "Dominican Republic", "DO", 75, {"dominican1.xml"}},
            {"ecuador", "Ecuador", "EC", 68, {"ecuador1.xml"}},
            {"egypt", "Egypt", "EG", 256, {"egypt1.xml", "egypt2.xml"}},
            {"elsalvador", "El Salvador", "SV", 88, {"elsalvador1.xml"}},
            {"estonia", "Estonia", "EE", 89, {"estonia1.xml"}},
            {"finland", "Finland", "FI", 457, {"finland2.xml", "finland4.xml", "finland1.xml", "finland3.xml"}},
            {"france", "France", "FR", 593, {"france.xml"}},
            {"georgia", "Georgia", "GE", 282, {"georgia1.xml", "georgia2.xml"}},
            {"germany", "Germany", "DE", 663, {"germany.xml"}},
            {"ghana", "Ghana", "GH", 59, {"ghana1.xml"}},
            {"greece", "Greece", "GR", 377, {"greece2.xml", "greece1.xml", "greece3.xml", "greece4.xml"}},
            {"guatemala", "Guatemala", "GT", 98, {"guatemala1.xml"}},
            {"honduras", "Honduras", "HN", 130, {"honduras1.xml"}},
            {"hongkong",
             "Hong Kong",
             "HK",
             419,
             {"hongkong4.xml", "hongkong5.xml", "hongkong2.xml", "hongkong3.xml", "hongkong1.xml"}},
            {"hungary", "Hungary", "HU", 179, {"hungary1.xml"}},
            {"iceland", "Iceland", "IS", 76, {"iceland2.xml", "iceland1.xml", "iceland3.xml"}},
            {"india", "India", "IN", 1184, {"india.xml"}},
            {"indonesia", "Indonesia", "ID", 208, {"indonesia.xml"}},
            {"ireland", "Ireland", "IE", 159, {"ireland.xml"}},
            {"israel", "Israel", "IL", 193, {"israel.xml"}},
            {"italy",
             "Italy",
             "IT",
             772,
             {"italy8.xml", "italy1.xml", "italy4.xml", "italy6.xml", "italy2.xml", "italy5.xml", "italy3.xml",
              "italy7.xml"}},
            {"ivorycoast", "Ivory Coast", "CI", 354, {"ivorycoast1.xml"}},
            {"jamaica", "Jamaica", "JM", 138, {"jamaica.xml"}},
            {"japan", "Japan", "JP", 368, {"japan2.xml", "japan1.xml", "japan3.xml"}},
            {"kenya", "Kenya", "KE", 90, {"kenya1.xml", "kenya2.xml"}},
            {"latvia", "Latvia", "LV", 234, {"latvia1.xml", "latvia2.xml"}},
            {"lithuania", "Lithuania", "LT", 189, {"lithuania.xml"}},
            {"luxembourg", "Luxembourg", "LU", 299, {"luxembourg1.xml"}},
            {"macau", "Macau", "MO", 8, {"macau1.xml"}},
            {"madagascar", "Madagascar", "MG", 163, {"madagascar1.xml"}},
            {"malawi", "Malawi", "MW", 75, {"malawi1.xml", "malawi2.xml"}},
            {"malaysia", "Malaysia", "MY", 278, {"malaysia3.xml", "malaysia2.xml", "malaysia1.xml"}},
            {"malta", "Malta", "MT", 203, {"malta1.xml"}},
            {"mauritius", "Mauritius", "MU", 128, {"mauritius1.xml"}},
            {"mexico", "Mexico", "MX", 266, {"mexico2.xml", "mexico1.xml"}},
            {"mongolia", "Mongolia", "MN", 36, {"mongolia1.xml"}},
            {"montenegro", "Montenegro", "ME", 214, {"montenegro1.xml"}},
            {"morocco", "Morocco", "MA", 22, {"morocco1.xml", "morocco2.xml"}},
            {"mozambique", "Mozambique", "MZ", 66, {"mozambique1.xml"}},
            {"namibia", "Namibia", "NA", 63, {"namibia1.xml"}},
            {"netherlands", "Netherlands", "NL", 292, {"netherlands.xml"}},
            {"newcaledonia", "New Caledonia", "NC", 153, {"newcaledonia1.xml"}},
            {"newzealand", "New Zealand", "NZ", 77, {"newzealand1.xml", "newzealand2.xml"}},
            {"nigeria", "Nigeria", "NG", 87, {"nigeria1.xml"}},
            {"macedonia", "North Macedonia", "MK", 346, {"macedonia1.xml"}},
            {"norway", "Norway", "NO", 137, {"norway.xml"}},
            {"pakistan", "Pakistan", "PK", 4, {"pakistan4.xml"}},
            {"palestine", "Palestine", "PS", 2, {"palestine1.xml"}},
            {"panama", "Panama", "PA", 68, {"panama1.xml"}},
            {"paraguay", "Paraguay", "PY", 153, {"paraguay2.xml", "paraguay1.xml"}},
            {"peru", "Peru", "PE", 179, {"peru.xml"}},
            {"philippines", "Philippines", "PH", 81, {"philippines2.xml"}},
            {"poland", "Poland", "PL", 1201, {"poland2.xml", "poland1.xml"}},
            {"portugal", "Portugal", "PT", 367, {"portugal2.xml", "portugal1.xml"}},
            {"puertorico", "Puerto Rico", "PR", 452, {"puertorico2.xml", "puertorico1.xml"}},
            {"qatar",
             "Qatar",
             "QA",
             189,
             {"qatar3.xml", "qatar1.xml", "qatar2.xml", "qatar4.xml", "qatar5.xml", "qatar6.xml"}},
            {"romania", "Romania", "RO", 629, {"romania2.xml", "romania1.xml"}},
            {"russia", "Russia", "RU", 1621, {"russia3.xml", "russia2.xml", "russia1.xml"}},
            {"reunion", "Réunion", "RE", 212, {"reunion1.xml"}},
            {"saudiarabia",
             "Saudi Arabia",
             "SA",
             938,
             {"saudiarabia5.xml", "saudiarabia6.xml", "saudiarabia1.xml", "saudiarabia2.xml", "saudiarabia3.xml",
              "saudiarabia4.xml"}},
            {"senegal", "Senegal", "SN", 354, {"senegal1.xml"}},
            {"serbia", "Serbia", "RS", 863, {"serbia1.xml", "serbia4.xml", "serbia2.xml", "serbia5.xml"}},
            {"singapore", "Singapore", "SG", 281, {"singapore1.xml", "singapore3.xml", "singapore2.xml"}},
            {"slovakia", "Slovakia", "SK", 635, {"slovakia1.xml", "slovakia3.xml", "slovakia2.xml"}},
            {"slovenia", "Slovenia", "SI", 223, {"slovenia.xml"}},
            {"southafrica", "South Africa", "ZA", 192, {"southafrica1.xml", "southafrica2.xml"}},
            {"korea", "South Korea", "KR", 315, {"korea1.xml"}},
            {"spain", "Spain", "ES", 387, {"spain.xml"}},
            {"sports", "Sport (worldwide)", "", 309, {"sports4.xml", "sports1.xml", "sports5.xml"}},
            {"sweden", "Sweden", "SE", 751, {"sweden4.xml", "sweden1.xml", "sweden3.xml", "sweden2.xml"}},
            {"switzerland", "Switzerland", "CH", 1986, {"switzerland3.xml", "switzerland4.xml", "switzerland2.xml"}},
            {"taiwan", "Taiwan", "TW", 419, {"taiwan2.xml", "taiwan1.xml"}},
            {"tanzania", "Tanzania", "TZ", 21, {"tanzania1.xml"}},
            {"thailand", "Thailand", "TH", 76, {"thailand2.xml"}},
            {"trinidad", "Trinidad and Tobago", "TT", 203, {"trinidad.xml"}},
            {"turkey",
             "Turkey",
             "TR",
             731,
             {"turkey5.xml", "turkey2.xml", "turkey4.xml", "turkey3.xml", "turkey1.xml"}},
            {"uganda", "Uganda", "UG", 85, {"uganda1.xml", "uganda2.xml"}},
            {"ukraine", "Ukraine", "UA", 36, {"ukraine1.xml"}},
            {"uae", "United Arab Emirates", "AE", 60, {"uae6.xml"}},
            {"unitedkingdom", "United Kingdom", "GB", 558, {"unitedkingdom.xml"}},
            {"unitedstates",
             "United States",
             "US",
             7681,
             {"unitedstates11.xml", "unitedstates10.xml", "unitedstates1.xml", "unitedstates6.xml", "unitedstates3.xml",
              "unitedstates2.xml", "unitedstates8.xml", "unitedstates4.xml", "unitedstates7.xml", "unitedstates9.xml",
              "unitedstates5.xml"}},
            {"uruguay", "Uruguay", "UY", 168, {"uruguay.xml"}},
            {"uzbekistan", "Uzbekistan", "UZ", 132, {"uzbekistan1.xml"}},
            {"venezuela", "Venezuela", "VE", 158, {"venezuela1.xml"}},
            {"vietnam", "Vietnam", "VN", 192, {"vietnam1.xml"}},
            {"zambia", "Zambia", "ZM", 65, {"zambia1.xml"}},
            {"zimbabwe", "Zimbabwe", "ZW", 20, {"zimbabwe1.xml"}},
        };
        QList<CountryRow> built;
        for (const Row &row : table) {
            QStringList files;
            for (const char *file : row.files)
                files.append(QString::fromLatin1(file));
            // GuideCountry takes files before channels, while Row has them the other way round.
            // Names go through fromUtf8 because of the é in Réunion, which fromLatin1 would turn
            // into two wrong characters; codes and file names are plain ASCII, where both give the
            // same text.
            built.append({GuideCountry{QString::fromUtf8(row.id), QString::fromUtf8(row.name), files, row.channels},
                          QString::fromLatin1(row.region)});
        }
        return built;
    }();
    return rows;
}

}  // namespace

const QList<GuideCountry> &guideCountries()
{
    // Building this calls countryRows(), which builds its own static on the way. That must stay
    // one-way: a local static whose initialiser comes back to itself is undefined behaviour.
    static const QList<GuideCountry> countries = [] {
        QList<GuideCountry> list;
        for (const CountryRow &row : countryRows())
            list.append(row.country);
        return list;
    }();
    return countries;
}

// Compares ids exactly, case included: "france" is found, "France" is not. An empty or unknown id
// runs through the list to nullopt. The result is a copy, so changing it leaves the shared list
// alone.
std::optional<GuideCountry> guideCountryById(const QString &id)
{
    for (const GuideCountry &country : guideCountries()) {
        if (country.id == id)
            return country;
    }
    return std::nullopt;
}

// Accepts a code in any case with blanks around it: " de " becomes "DE" and gives Germany. A code
// with no row gives nullopt, "UK" among them, as the United Kingdom is filed under GB.
std::optional<GuideCountry> guideCountryForRegion(const QString &code)
{
    // An insert overwrites an equal key, so if two rows shared a region the later one would win
    // here, while the id lookup returns the first match.
    static const QHash<QString, GuideCountry> byRegion = [] {
        QHash<QString, GuideCountry> map;
        for (const CountryRow &row : countryRows()) {
            // The worldwide sport row has no region. Under an empty key it would be picked for a
            // blank code, as if it were the user's country.
            if (!row.region.isEmpty())
                map.insert(row.region, row.country);
        }
        return map;
    }();
    // The keys are upper case as written in the table, so a new row needs an upper-case region or
    // this lookup can't reach it.
    const auto found = byRegion.constFind(code.trimmed().toUpper());
    if (found == byRegion.constEnd())
        return std::nullopt;
    return *found;
}

// Hands back the setting as it is held, with no check against the table: it may be empty or name
// no row.
QString guideCountrySetting()
{
    return SettingsService::instance().stringValue(setting::guideCountry);
}

// With "georgia" and "DE" this gives Georgia, with "" and "DE" Germany, and with "atlantis" and
// "DE" nothing. Both inputs are arguments, so the choice can be made for other values than the
// live ones.
std::optional<GuideCountry> chosenGuideCountryFor(const QString &setting, const QString &regionCode)
{
    // A setting that matches no row doesn't fall back to the region. Renaming an id in the table
    // thus leaves whoever saved the old one without a country until the setting changes.
    if (!setting.isEmpty())
        return guideCountryById(setting);
    return guideCountryForRegion(regionCode);
}

// Both values are fetched on each call and the result isn't kept, so a changed setting shows at
// the next call. The country code is asked for even when the setting alone decides.
std::optional<GuideCountry> chosenGuideCountry()
{
    return chosenGuideCountryFor(guideCountrySetting(), systemCountryCode());
}

}  // namespace tovik
