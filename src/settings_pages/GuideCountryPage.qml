import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The country whose open listings fill the guide where the provider's is blank.
SettingsPage {
    id: page
    objectName: "guideCountry"

    title: L10n.tr("network_guide_country")
    subtitle: screen.subtitle

    GuideCountryState {
        id: screen
        services: page.services
    }

    SettingsSection {
        title: L10n.tr("network_guide_country")
        note: L10n.tr("guide_country_which_country_s_listings_fill")
        Item {
            width: parent ? parent.width : 0
            height: search.height + 16
            SearchBox {
                id: search
                objectName: "countrySearch"
                x: 18
                y: 4
                width: parent.width - 36
                boxHeight: 50
                iconSlotWidth: 56
                hint: L10n.tr("guide_country_search_countries")
                text: screen.search
                onChanged: text => screen.search = text
            }
        }
        SettingsChoiceGroup {
            objectName: "countryChoice"
            title: L10n.tr("network_guide_country")
            columns: 2
            chosen: screen.current
            options: screen.options
            onPicked: value => screen.pick(value)
        }
    }
}
