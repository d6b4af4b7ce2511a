import QtQuick
import Tovik.UiKit
import Tovik.Screens

// A failed load of the home or catalogue screen: its message and the one
// filled button that runs it again.
Item {
    id: root

    signal retry()
    property string message

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 12
        UiText {
            objectName: "loadErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.message
            pixelSize: 18
        }
        PrimaryButton {
            objectName: "loadTryAgain"
            width: 240
            anchors.horizontalCenter: parent.horizontalCenter
            label: L10n.tr("common_try_again")
            onTap: root.retry()
        }
    }
}
