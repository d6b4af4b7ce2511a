import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The frame of every settings page: a fixed header over a scrolling column
// of sections no wider than maxWidth.
//     SettingsPage { title: ...; SettingsSection { ... } }
Rectangle {
    id: page

    // Given by the route; the page's state and its rows work with it.
    property SettingsPageServicesHolder services
    property string title
    property string subtitle
    property real maxWidth: 720
    default property alias sections: column.data
    // The scrolling list of the sections.
    readonly property alias scroller: list
    // A page of text to read: its list is a Tab stop of its own.
    property bool reading: false
    // The keys start on it whenever the page gets the focus: the first row unless told (back on a
    // page to read, whose keys scroll it from there).
    property Item firstFocus: reading ? header.backButton : column

    color: Theme.pageBase

    FirstFocus { page: page; item: page.firstFocus }
    // Keys no row takes scroll the page.
    ScrollKeys { flickable: list; scope: page }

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
        id: header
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
        activeFocusOnTab: page.reading
        Accessible.role: Accessible.Document
        Accessible.name: page.title
        Accessible.ignored: !page.reading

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
    Item {
        id: listInSight
        anchors.fill: list
        anchors.topMargin: 92
    }
    FocusRing { target: listInSight; control: list; radius: 18; gap: -4 }
    AppScrollbar {
        id: bar
        flickable: list
    }
}
