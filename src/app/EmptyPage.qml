import QtQuick
import Tovik.UiKit

// Stands in for a screen that is not part of the application yet.
Item {
    objectName: "emptyPage"

    AppBackground {
        anchors.fill: parent
    }
}
