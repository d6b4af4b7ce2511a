import QtQuick
import Tovik.UiKit

// The failed start load: its message and a button that runs it again.
Item {
    id: root

    signal retry()
    property string message

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        UiText {
            objectName: "homeErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.message
            pixelSize: 16
        }
        PillButton {
            objectName: "homeTryAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            label: L10n.tr("common_try_again")
            selected: true
            onTap: root.retry()
        }
    }
}
