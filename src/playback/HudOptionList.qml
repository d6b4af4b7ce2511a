pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The choices of a menu (an OptionListModel: value, label, selected), or the
// empty text when it has none.
Item {
    id: root

    property OptionListModel options
    property string emptyText
    property bool scrollable: false
    readonly property int count: rows.count

    signal picked(string value)

    implicitWidth: 256
    implicitHeight: count === 0 ? empty.implicitHeight + 16
                                         : (scrollable ? Math.min(column.implicitHeight, 264) : column.implicitHeight)

    UiText {
        id: empty
        visible: root.count === 0
        y: 8
        width: root.width
        text: root.emptyText
        pixelSize: 14
        wrapMode: Text.Wrap
        color: Theme.mutedText
    }
    Flickable {
        anchors.fill: parent
        visible: root.count > 0
        contentHeight: column.implicitHeight
        interactive: root.scrollable && contentHeight > height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: root.width
            Repeater {
                id: rows
                model: root.options
                HudRadioRow {
                    required property string value
                    required label
                    required selected
                    width: column.width
                    onTapped: root.picked(value)
                }
            }
        }
    }
}
