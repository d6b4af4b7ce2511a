import QtQuick
import QtQuick.Controls
import Tovik.UiKit

Item {
    objectName: "loadingPage"

    AppBackground {
        anchors.fill: parent
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: true
        Accessible.name: L10n.tr("common_loading")
    }
}
