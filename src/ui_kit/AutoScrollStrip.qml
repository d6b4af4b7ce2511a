pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Tovik.UiKit

// A row of equal items that scrolls itself slowly and endlessly, pauses while
// dragged, turned by the wheel or focused and goes on a second after. `itemBuilder`
// is a Component whose item declares `property int itemIndex` (0 .. itemCount - 1)
// and may declare `property string title`, which names the item for screen readers.
// The row is one Tab stop: arrows move its current item, Enter opens it (`activated`).
// Its ends fade out into `backdrop`, the still, opaque item it is shown over (the
// page's background, which must not hold the strip): each end is covered with the
// backdrop's own picture there, fading in, which looks as the row fading out over
// it without a layer of the moving row drawn again on every frame.
Item {
    id: root

    signal activated(int itemIndex)
    property string name
    property real focusRadius: 16
    property int itemCount: 0
    property real itemExtent: 100
    property Component itemBuilder
    property real speed: 34
    property real rowInset: 20
    property Item backdrop: null
    // Off while the strip is out of sight: its ticker stops.
    property bool running: true
    readonly property alias ticking: state.ticking
    readonly property alias paused: state.paused

    implicitHeight: 116

    AutoScrollState {
        id: state
        itemCount: root.itemCount
        itemExtent: root.itemExtent
        speed: root.speed
        attached: root.running && list.count > 0 && list.width > 0
        maxScrollExtent: Math.max(0, list.contentWidth + list.leftMargin + list.rightMargin - list.width)
        onJump: offset => list.contentX = list.originX - list.leftMargin + offset
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        visible: root.itemCount > 0
        orientation: ListView.Horizontal
        leftMargin: root.rowInset
        rightMargin: root.rowInset
        boundsBehavior: Flickable.StopAtBounds
        model: root.itemCount > 0 ? 2 * root.itemCount : 0
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: root.name
        delegate: Item {
            id: cell
            required property int index
            readonly property int itemIndex: index % root.itemCount
            property string itemTitle
            width: root.itemExtent
            height: ListView.view.height
            // The current cell takes the focus: it reads as the item it holds.
            Accessible.role: Accessible.ListItem
            Accessible.name: itemTitle
            Loader {
                anchors.fill: parent
                sourceComponent: root.itemBuilder
                onLoaded: {
                    item.itemIndex = Qt.binding(() => cell.itemIndex)
                    cell.itemTitle = Qt.binding(() => item.title || "")
                }
            }
            FocusRing { control: list; marks: cell.ListView.isCurrentItem; radius: root.focusRadius; gap: -2 }
        }
        onDragStarted: state.dragStarted()
        onMovementEnded: state.scrollEnded(contentX - originX + leftMargin)
        // The row stands still while the keys move through it.
        onActiveFocusChanged: activeFocus ? state.dragStarted() : state.scrollEnded(contentX - originX + leftMargin)

        ItemViewKeys {
            view: list
            onActivated: index => root.activated(index % root.itemCount)
        }

        // Either wheel direction moves the row along.
        WheelHandler {
            objectName: "stripWheel"
            onWheel: (event) => {
                const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
                const start = list.originX - list.leftMargin
                state.dragStarted()
                list.contentX = Math.max(start, Math.min(start + state.maxScrollExtent, list.contentX - delta))
                state.scrollEnded(list.contentX - start)
                event.accepted = true
            }
        }
    }
    // Faded ends: transparent at the edges, full from 4 % to 94 % of the width.
    FadedEnd { x: 0; width: 0.04 * root.width; atStart: true }
    FadedEnd { x: 0.94 * root.width; width: root.width - x; atStart: false }

    component FadedEnd: OpacityMask {
        id: end
        property bool atStart
        height: root.height
        visible: list.visible && root.backdrop !== null && width > 0
        source: piece
        maskSource: ramp

        ItemPlace { id: place; item: end; reference: root.backdrop }
        ShaderEffectSource {
            id: piece
            width: end.width
            height: end.height
            visible: false
            sourceItem: root.backdrop
            sourceRect: place.rect
        }
        Rectangle {
            id: ramp
            width: end.width
            height: end.height
            visible: false
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: end.atStart ? "white" : "transparent" }
                GradientStop { position: 1; color: end.atStart ? "transparent" : "white" }
            }
        }
    }
}
