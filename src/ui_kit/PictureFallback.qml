import QtQuick
import Tovik.UiKit

// Stands in for a missing picture.
Item {
    UiText {
        anchors.centerIn: parent
        text: "TOVIK"
        Accessible.ignored: true
        font.weight: Font.Black
    }
}
