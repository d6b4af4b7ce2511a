import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The pill search field. `text` is the initial text only; later values are
// not applied. `changed` comes once per edit, and once with "" on clear.
Item {
    id: root

    signal changed(string text)
    property string hint: ""
    property string text: ""
    property real boxWidth: -1  // -1: as wide as the box is laid out
    property real boxHeight: 54
    property real iconSlotWidth: 48
    property real margin: 0
    readonly property alias field: field

    implicitWidth: (boxWidth >= 0 ? boxWidth : 260) + 2 * margin
    implicitHeight: boxHeight + 2 * margin

    SearchBoxState { id: state; onChanged: text => root.changed(text) }

    Rectangle {
        id: pill
        x: root.margin
        y: root.margin
        width: root.boxWidth >= 0 ? root.boxWidth : root.width - 2 * root.margin
        height: root.boxHeight
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.58)

        FocusRing { control: field; radius: pill.radius }

        Item {
            id: iconSlot
            width: root.iconSlotWidth
            height: parent.height
            anchors.left: parent.left
            KitIcon { anchors.centerIn: parent; name: "search"; size: 23 }
        }
        TextField {
            id: field
            anchors.left: iconSlot.right
            anchors.right: endSlot.left
            anchors.verticalCenter: parent.verticalCenter
            background: null
            padding: 0
            color: "white"
            selectionColor: Theme.highlightGold
            Accessible.name: root.hint
            font.pixelSize: Math.round(20 * Theme.uiScale)
            onTextChanged: state.edited(text)
            // The cursor comes back here when the window is focused again.
            TrackedFocusNode { item: field }
            // The hint in place of the field's own placeholder, whose size is
            // fixed: a long hint is set smaller, down to 14 px, to fit whole.
            UiText {
                objectName: "searchHint"
                anchors.fill: parent
                visible: field.length === 0 && field.preeditText === ""
                text: root.hint
                color: Qt.rgba(1, 1, 1, 0.62)
                pixelSize: 20
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(14 * Theme.uiScale)
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Component.onCompleted: {
                state.start(root.text)
                text = root.text
            }
        }
        Item {
            id: endSlot
            anchors.right: parent.right
            height: parent.height
            width: state.text !== "" ? clear.implicitWidth : 18
            SearchClearButton {
                id: clear
                objectName: "searchClearButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: state.text !== ""
                onTap: {
                    field.clear()
                    field.forceActiveFocus()
                }
            }
        }
    }
}
