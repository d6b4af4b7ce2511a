pragma ComponentBehavior: Bound
import QtQuick

// A card's rows from a model, made only where the page's list shows them:
// the view stays over the shown part of its place while the page scrolls.
// One Tab stop; Up, Down, Page Up, Page Down, Home and End move its current
// row, which has the focus and which the page keeps in sight. A row of it
// leaves the Tab chain and rounds itself as the card's first or last:
//     SettingsRowList {
//         scroller: page.scroller; model: ...
//         delegate: SettingsSwitchRow { activeFocusOnTab: false; firstInCard: index === 0; lastInCard: ... }
//     }
Item {
    id: rows

    required property Flickable scroller
    // The list's name for screen readers.
    property string title
    property alias model: view.model
    property alias delegate: view.delegate
    readonly property alias count: view.count
    // Where this item starts in the page's content; the page's height follows
    // every change above it, as the list is its last part.
    readonly property real placeTop: scroller.contentHeight >= 0 && scroller.width >= 0 && rows.height >= 0
                                ? rows.mapToItem(scroller.contentItem, 0, 0).y : 0

    width: parent ? parent.width : 0
    height: view.contentHeight

    ListView {
        id: view
        objectName: "rowListView"

        width: parent.width
        height: Math.min(rows.height, rows.scroller.height)
        y: Math.max(0, Math.min(rows.height - height, rows.scroller.contentY - rows.placeTop))
        interactive: false
        activeFocusOnTab: true
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: rows.title
        onActiveFocusChanged: if (activeFocus) rows.reveal(currentIndex)

        // The part of the content this view shows: where it stands over its place.
        function follow() {
            const wanted = originY + y;
            if (contentY !== wanted)
                contentY = wanted;
            rows.revealMade();
        }
        // Later, not at once: the rows it makes change the list's height, which
        // places the view again.
        Timer {
            id: following
            interval: 0
            onTriggered: view.follow()
        }
        onYChanged: following.start()
        onOriginYChanged: following.start()
        onContentYChanged: following.start()
        onContentHeightChanged: following.start()

        Keys.onUpPressed: rows.move(view.currentIndex - 1)
        Keys.onDownPressed: rows.move(view.currentIndex + 1)
        Keys.onPressed: event => {
            const page = Math.max(1, Math.floor(rows.scroller.height / rows.rowHeight()) - 1);
            if (event.key === Qt.Key_PageUp)
                rows.move(view.currentIndex - page);
            else if (event.key === Qt.Key_PageDown)
                rows.move(view.currentIndex + page);
            else if (event.key === Qt.Key_Home)
                rows.move(0);
            else if (event.key === Qt.Key_End)
                rows.move(view.count - 1);
            else
                return;
            event.accepted = true;
        }
    }

    function rowHeight() {
        return view.count > 0 ? Math.max(1, view.contentHeight / view.count) : 1;
    }
    function move(index) {
        if (view.count === 0)
            return;
        view.currentIndex = Math.max(0, Math.min(view.count - 1, index));
        reveal(view.currentIndex);
    }
    // Scrolls the page so that the row at `index` shows below the header.
    function reveal(index) {
        const made = view.itemAtIndex(index);
        const start = made ? made.y - view.originY : index * rowHeight();
        const end = start + (made ? made.height : rowHeight());
        const header = 92;
        const maxY = Math.max(0, scroller.contentHeight - scroller.height);
        // Whole pixels, so that a row of a fractional height is not cut by one.
        if (placeTop + start - header < scroller.contentY)
            scroller.contentY = Math.max(0, Math.floor(placeTop + start - header));
        else if (placeTop + end > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(maxY, Math.ceil(placeTop + end - scroller.height));
        // Not made yet: placed exactly once the view has made it.
        revealing = made ? -1 : index;
    }
    property int revealing: -1
    function revealMade() {
        if (revealing >= 0 && view.itemAtIndex(revealing))
            reveal(revealing);
    }
}
