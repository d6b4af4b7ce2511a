import QtQuick
import Tovik.UiKit

// The one text component of every screen. Give the size as `pixelSize`, not
// font.pixelSize: it is multiplied by the user's text scale. Texts are plain
// unless a caller deliberately opts into another format.
// Translated texts follow a language switch:  text: L10n.tr("common_back")
// Screen readers read it as static text; a label inside a control that
// already carries the name sets Accessible.ignored.
// It starts at the page's reading side whatever its own letters are (a Latin
// name in a right-to-left page too): the start is asked for explicitly, so the
// page's mirroring turns it; the translator gives translated texts the
// language's base direction.
Text {
    property real pixelSize: 14

    horizontalAlignment: Text.AlignLeft

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    font.pixelSize: Math.max(1, Math.round(pixelSize * Theme.uiScale))
    textFormat: Text.PlainText
    color: "white"
}
