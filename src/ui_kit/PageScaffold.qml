import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The frame of the full pages that are not settings pages:
//     PageScaffold { title: ...; leading: GlassIconButton { ... }; actions: [ ... ]; body: Column { ... } }
// The header stays; the body scrolls under it.
Rectangle {
    id: root

    property string title
    property alias leading: header.leading
    property alias actions: header.actions
    property alias body: bodySlot.data
    // The keys start on it whenever the page gets the focus: the body's first control unless told.
    property Item firstFocus: bodySlot

    color: Theme.pageBase

    FirstFocus { page: root; item: root.firstFocus }

    AppBackground {
        anchors.fill: parent
        tone: BackgroundTone.Plain
    }
    PageHeader {
        id: header
        anchors.top: parent.top
        width: parent.width
        title: root.title
    }
    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: bodySlot.childrenRect.height + 2 * 38
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        // Tab keeps the focused control in sight.
        FocusFollower { flickable: scroller }

        Item {
            id: bodySlot
            x: 38 + Math.max(0, (scroller.width - 2 * 38 - childrenRect.width) / 2)
            y: 38
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
