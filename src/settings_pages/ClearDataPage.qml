import QtQuick
import Tovik.UiKit
import Tovik.Playback
import Tovik.SettingsPages

// Six cards, each removing one kind of the active account's data after a
// confirmation; each says how much it would remove.
SettingsPage {
    id: page
    objectName: "clearData"

    required property CatalogRepository repository
    property int pendingCard: -1

    function ask(card: int) {
        pendingCard = card
        confirm.open()
    }

    title: L10n.tr("common_clear_data")
    subtitle: L10n.tr("data_each_one_asks_first")
    maxWidth: 900

    ClearDataState {
        id: screen
        services: page.services
        onNotice: text => UiKit.showInfoSnack(page, text)
        repository: page.repository
    }

    // Fixed cells, not a Repeater: the grid sizes its children by position.
    SettingsCardGrid {
        objectName: "clearCards"
        SettingsActionCard { objectName: "clearCard0"; title: screen.titles[0]; icon: screen.icons[0]; note: screen.notes[0]; onTap: page.ask(0) }
        SettingsActionCard { objectName: "clearCard1"; title: screen.titles[1]; icon: screen.icons[1]; note: screen.notes[1]; onTap: page.ask(1) }
        SettingsActionCard { objectName: "clearCard2"; title: screen.titles[2]; icon: screen.icons[2]; note: screen.notes[2]; onTap: page.ask(2) }
        SettingsActionCard { objectName: "clearCard3"; title: screen.titles[3]; icon: screen.icons[3]; note: screen.notes[3]; onTap: page.ask(3) }
        SettingsActionCard { objectName: "clearCard4"; title: screen.titles[4]; icon: screen.icons[4]; note: screen.notes[4]; onTap: page.ask(4) }
        SettingsActionCard { objectName: "clearCard5"; title: screen.titles[5]; icon: screen.icons[5]; note: screen.notes[5]; onTap: page.ask(5) }
    }
    DownloadConfirmDialog {
        id: confirm
        objectName: "clearConfirm"
        title: screen.confirmTitle(page.pendingCard)
        text: screen.confirmText(page.pendingCard)
        confirmLabel: L10n.tr("common_clear")
        onConfirmed: screen.clear(page.pendingCard)
    }
}
