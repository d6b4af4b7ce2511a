pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit

// A card of paragraphs; a page places it as the only row of a section.
SettingsCard {
    id: card

    property list<string> paragraphs

    // As a section's row it spans the section.
    width: parent ? parent.width : 0
    padding: 20

    Repeater {
        model: card.paragraphs
        UiText {
            required property string modelData
            width: parent ? parent.width : 0
            bottomPadding: 14
            text: modelData
            pixelSize: 15
            lineHeight: 1.55
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
