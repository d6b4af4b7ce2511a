import QtQuick
import Tovik.UiKit

// A titled card of rows with an optional note under it.
Column {
    id: section

    property string title
    property string note
    default property alias rows: card.rows

    width: parent ? parent.width : 0
    bottomPadding: 26

    UiText {
        x: 4
        width: parent.width - 8
        bottomPadding: 10
        text: section.title
        pixelSize: 15
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.4
        color: Theme.sectionText
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
    }
    SettingsCard {
        id: card
        width: parent.width
    }
    UiText {
        visible: section.note !== ""
        x: 4
        width: parent.width - 8
        topPadding: 8
        text: section.note
        pixelSize: 13
        lineHeight: 1.4
        color: Qt.rgba(1, 1, 1, 0.48)
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
}
