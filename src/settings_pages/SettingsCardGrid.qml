import QtQuick
import Tovik.SettingsPages

// Action cards two to a row from 620 px, else one; cards of a row share its
// width and the height of the tallest.
Grid {
    id: grid

    width: parent ? parent.width : 0
    columns: SettingsRows.cardGridColumns(width)
    spacing: 12
    readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

    onPositioningComplete: {
        for (let i = 0; i < children.length; ++i)
            children[i].width = cellWidth
        for (let start = 0; start < children.length; start += columns) {
            let tallest = 0
            for (let i = start; i < Math.min(children.length, start + columns); ++i)
                tallest = Math.max(tallest, children[i].implicitHeight)
            for (let i = start; i < Math.min(children.length, start + columns); ++i)
                children[i].height = tallest
        }
    }
}
