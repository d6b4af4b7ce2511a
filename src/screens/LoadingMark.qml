import QtQuick
import Tovik.UiKit

// A list still on its way: a turning mark and a word say so.
Row {
    spacing: 10
    RefreshSpinner {
        anchors.verticalCenter: parent.verticalCenter
        busy: parent.visible
    }
    UiText {
        anchors.verticalCenter: parent.verticalCenter
        pixelSize: 13
        text: L10n.tr("common_loading")
        color: Theme.mutedText
    }
}
