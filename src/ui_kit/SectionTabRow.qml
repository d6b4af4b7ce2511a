import QtQuick
import Tovik.UiKit

// A SectionTab as the row of a list that is one Tab stop: the row reads as a
// list item, and the list's current row shows the focus ring while the list
// has the keys.
//     ListView { id: list; activeFocusOnTab: true
//                delegate: SectionTabRow { view: list; label: name; onTap: pick(id) } }
Item {
    id: root

    required property Item view
    property string kind
    property string label
    property int count: 0
    property bool selected: false
    signal tap()

    height: tab.implicitHeight
    Accessible.role: Accessible.ListItem
    Accessible.name: root.label
    Accessible.selected: root.selected

    SectionTab {
        id: tab
        width: parent.width
        activeFocusOnTab: false
        kind: root.kind
        label: root.label
        count: root.count
        selected: root.selected
        onTap: root.tap()
    }
    FocusRing { target: tab; control: root.view; marks: root.ListView.isCurrentItem; radius: 22; gap: -4 }
}
