import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// Asks before a download or its file is removed: Cancel, or the confirming action.
Popup {
    id: dialog

    property string title
    property string text
    property string confirmLabel
    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 440
    modal: true
    focus: true
    padding: 26
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The page behind is dimmed while the question is open.
    Overlay.modal: Rectangle { color: Theme.scrim }

    background: Rectangle {
        radius: 18
        color: "#ff1c1915"
        border.width: 1
        border.color: Theme.softBorder
    }

    contentItem: Column {
        spacing: 14
        UiText {
            width: dialog.availableWidth
            wrapMode: Text.Wrap
            text: dialog.title
            Accessible.role: Accessible.Heading
            pixelSize: 20
            font.weight: Font.ExtraBold
        }
        UiText {
            width: dialog.availableWidth
            wrapMode: Text.Wrap
            text: dialog.text
            pixelSize: 15
            color: Qt.rgba(1, 1, 1, 0.75)
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            topPadding: 8
            Button {
                objectName: "dismissButton"
                flat: true
                text: L10n.tr("common_cancel")
                onClicked: dialog.close()
            }
            Button {
                objectName: "confirmButton"
                highlighted: true
                text: dialog.confirmLabel
                palette.button: Theme.accent
                palette.buttonText: "#ff1a1208"
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
