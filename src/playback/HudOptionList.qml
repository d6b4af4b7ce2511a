pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// The choices of an OptionSet ({options: [{value, label}], selected}), or the
// empty text when it has none.
Item {
    id: root

    property var optionSet: ({ options: [], selected: "" })
    property string emptyText
    property bool scrollable: false
    readonly property var options: optionSet && optionSet.options ? optionSet.options : []

    signal picked(string value)

    implicitWidth: 256
    implicitHeight: options.length === 0 ? empty.implicitHeight + 16
                                         : (scrollable ? Math.min(column.implicitHeight, 264) : column.implicitHeight)

    UiText {
        id: empty
        visible: root.options.length === 0
        y: 8
        width: root.width
        text: root.emptyText
        pixelSize: 14
        wrapMode: Text.Wrap
        color: Qt.rgba(1, 1, 1, 0.55)
    }
    Flickable {
        anchors.fill: parent
        visible: root.options.length > 0
        contentHeight: column.implicitHeight
        interactive: root.scrollable && contentHeight > height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: root.width
            Repeater {
                model: root.options
                HudRadioRow {
                    required property var modelData
                    width: column.width
                    label: modelData.label
                    selected: modelData.value === root.optionSet.selected
                    onTapped: root.picked(modelData.value)
                }
            }
        }
    }
}
