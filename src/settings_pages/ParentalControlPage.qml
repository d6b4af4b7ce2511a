pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit
import Tovik.Playback
import Tovik.SettingsPages

// The parental PIN, the switch, hide or lock, and the categories to block.
SettingsPage {
    id: page
    objectName: "parentalControl"

    required property CatalogRepository repository

    title: L10n.tr("common_parental_control")
    subtitle: L10n.tr("common_changes_apply_at_once")
    maxWidth: 820

    ParentalControlState {
        id: screen
        services: page.services
        repository: page.repository
        page: page
    }

    SettingsSection {
        title: "PIN"
        note: L10n.tr("parental_forgotten_pin_cannot_recovered_only")
        SettingsSwitchRow {
            objectName: "parentalSwitch"
            visible: screen.hasPin
            title: L10n.tr("parental_parental_control")
            note: L10n.tr("parental_turning_off_asks_pin")
            checked: screen.parentalEnabled
            onToggled: value => screen.setParentalOn(value)
        }
        SettingsLinkRow {
            objectName: "changePin"
            visible: screen.hasPin
            title: L10n.tr("parental_change_pin")
            active: true
            onTap: screen.changePin()
        }
        SettingsLinkRow {
            objectName: "removePin"
            visible: screen.hasPin
            title: L10n.tr("parental_remove_pin")
            note: L10n.tr("parental_parental_control_switched_off_chosen")
            destructive: true
            active: true
            onTap: screen.removePin()
        }
        SettingsLinkRow {
            objectName: "setPin"
            visible: !screen.hasPin
            title: L10n.tr("common_set_pin")
            note: L10n.tr("parental_four_digits_categories_pick_do")
            active: true
            onTap: screen.setPin()
        }
    }
    SettingsSection {
        title: L10n.tr("parental_how")
        SettingsChoiceGroup {
            objectName: "modeChoice"
            title: L10n.tr("parental_what_happens_chosen_categories")
            chosen: screen.mode
            options: [
                { value: "hide", label: L10n.tr("parental_hide_them_never_shown_any") },
                { value: "lock", label: L10n.tr("parental_lock_them_shown_but_they") }
            ]
            onPicked: value => screen.pickMode(value)
        }
    }
    SettingsSection {
        title: L10n.tr("parental_categories")
        note: L10n.tr("parental_their_titles_stay_out_search")
        SettingsLinkRow {
            objectName: "tickAdult"
            title: L10n.tr("parental_pick_adult_categories")
            note: L10n.tr("parental_ticks_categories_whose_names_carry")
            value: screen.pickedText
            active: true
            onTap: screen.tickAdult()
        }
        SettingsLinkRow {
            objectName: "clearTicks"
            title: L10n.tr("parental_clear_every_tick")
            note: L10n.tr("parental_nothing_stays_ticked_so_nothing")
            destructive: true
            active: true
            enabled: screen.blockedCount > 0
            onTap: screen.clearTicks()
        }
    }
    SettingsSearchField {
        objectName: "categorySearch"
        hint: L10n.tr("common_search_categories")
        onEdited: text => screen.search = text
    }
    SettingsSection {
        objectName: "categoryList"
        visible: screen.listedCount > 0
        title: screen.listTitle
        SettingsRowList {
            id: categoryRows
            scroller: page.scroller
            title: screen.listTitle
            model: screen.categories
            delegate: SettingsSwitchRow {
                required property int index
                required property string categoryName
                required property string categoryNote
                required property bool blocked
                objectName: "category" + index
                activeFocusOnTab: false
                firstInCard: index === 0
                lastInCard: index === categoryRows.count - 1
                title: categoryName
                note: categoryNote
                checked: blocked
                onToggled: value => screen.setCategoryBlocked(index, value)
            }
        }
    }
    SettingsTextCard {
        objectName: "notLoaded"
        visible: screen.listedCount === 0
        paragraphs: [screen.emptyText]
    }
}
