import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The frame of every settings page: a fixed header over a scrolling column
// of sections no wider than maxWidth.
//     SettingsPage { title: ...; SettingsSection { ... } }
Rectangle {
    id: page

    // Given by the route; the page's state and its rows work with it.
    property SettingsServices services
    property string title
    property string subtitle
    property real maxWidth: 720
    default property alias sections: column.data
    // The scrolling list of the sections.
    readonly property alias scroller: list

    color: "#0A0806"

    // Whatever the page changed holds for this run; the viewer learns it was not kept.
    Connections {
        target: page.services
        function onNotSaved() { UiKit.showInfoSnack(page, L10n.tr("settings_not_saved")) }
    }

    AppBackground {
        anchors.fill: parent
        tone: BackgroundTone.Settings
    }
    // Before the list, so that Tab meets back first; drawn over the list.
    SettingsHeaderBar {
        z: 1
        width: parent.width
        title: page.title
        subtitle: page.subtitle
    }
    Flickable {
        id: list
        objectName: "settingsList"
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        contentWidth: width
        contentHeight: column.height + 92 + 40
        boundsBehavior: Flickable.StopAtBounds

        // Tab keeps the focused row in sight, clear of the header.
        FocusFollower {
            flickable: list
            topInset: 92
        }
        Column {
            id: column
            y: 92
            width: Math.min(page.maxWidth, list.width)
            x: (list.width - width) / 2
        }
    }
    AppScrollbar {
        id: bar
        flickable: list
    }
}
