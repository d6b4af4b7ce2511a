import QtQuick
import Tovik.UiKit

// The title of a row and its note under it.
Column {
    id: block

    property string title
    property string note

    spacing: 3

    UiText {
        width: parent.width
        text: block.title
        pixelSize: 16
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    UiText {
        visible: block.note !== ""
        width: parent.width
        text: block.note
        pixelSize: 13
        lineHeight: 1.35
        color: Theme.mutedText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
