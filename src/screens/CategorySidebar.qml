pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Screens

// The catalogue's start-side panel: the account card, the category search
// and the entries with their counts. It keeps nothing itself.
Item {
    id: root

    required property CategorySidebarState sidebar
    signal select(string id)
    signal close()

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: LayoutMirroring.enabled ? 0 : -24  // only the end-side corners show rounded
        anchors.rightMargin: LayoutMirroring.enabled ? -24 : 0
        radius: 24
        color: "#f20b0c14"
    }
    Rectangle {
        width: 1
        height: parent.height
        x: LayoutMirroring.enabled ? 0 : parent.width - 1
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    Item {
        id: header
        width: parent.width
        height: 92
        SidebarAccountCard {
            sidebar: root.sidebar
            anchors.left: parent.left
            anchors.leftMargin: 22
            width: parent.width - 44 - 14 - hideButton.width
            height: 64
            anchors.verticalCenter: parent.verticalCenter
        }
        ToolbarIconButton {
            id: hideButton
            objectName: "hideCategoriesButton"
            anchors.right: parent.right
            anchors.rightMargin: 22
            anchors.verticalCenter: parent.verticalCenter
            tooltip: L10n.tr("hide_categories")
            action: function () { root.close() }
            icon: KitIcon { name: "back"; size: 30 }
        }
    }

    Item {
        id: searchBand
        anchors.top: header.bottom
        width: parent.width
        height: 64
        SearchBox {
            objectName: "categorySearch"
            anchors.left: parent.left
            anchors.leftMargin: 22
            width: parent.width - 44
            anchors.verticalCenter: parent.verticalCenter
            hint: L10n.tr("common_search_categories")
            text: root.sidebar.search
            onChanged: (text) => root.sidebar.setSearch(text)
        }
    }

    ListView {
        id: list
        objectName: "categoryList"
        readonly property real dockRoom: 138
        anchors.top: searchBand.bottom
        anchors.bottom: parent.bottom
        x: 14
        width: parent.width - 28
        clip: true
        // Room for the last entries above the dock. A margin, not a footer: this
        // file's components are bound, and the view builds a footer in a context of its own.
        bottomMargin: dockRoom
        model: root.sidebar
        activeFocusOnTab: true
        keyNavigationEnabled: true
        // The keys keep the current entry clear of the dock.
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: height - dockRoom
        highlightMoveVelocity: -1
        highlightMoveDuration: 0
        Accessible.role: Accessible.List
        Accessible.name: L10n.tr("categories")
        ScrollBar.vertical: ScrollBar {}

        ItemViewKeys {
            view: list
            onActivated: index => list.itemAtIndex(index).tap()
        }
        delegate: SectionTabRow {
            id: entry
            required property string entryId
            required property string name
            required count
            required selected
            width: ListView.view.width
            view: list
            kind: root.sidebar.kind
            label: entry.name
            onTap: root.select(entry.entryId)
        }
    }
}
