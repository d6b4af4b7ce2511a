import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// The modal frame of both PIN dialogs: closed by Escape or a tap outside.
// `done(answer)` comes once, after it closed.
Dialog {
    id: dialog

    signal done(var result)
    property var answer: null
    property string confirmText
    signal confirm()
    // The standard buttons' 13 px at the text scale.
    readonly property int buttonTextSize: Math.max(1, Math.round(13 * Theme.uiScale))

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    focus: true
    padding: 24

    background: Rectangle {
        radius: 18
        color: "#ff1c1a17"
        border.width: 1
        border.color: Theme.outline
    }
    header: UiText {
        text: dialog.title
        Accessible.role: Accessible.Heading
        pixelSize: 20
        font.weight: Font.Bold
        leftPadding: 24
        rightPadding: 24
        topPadding: 22
        elide: Text.ElideRight
    }
    footer: Item {
        implicitWidth: actions.implicitWidth + 48
        implicitHeight: actions.implicitHeight + 24
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8
            Button {
                flat: true
                font.pixelSize: dialog.buttonTextSize
                text: L10n.tr("common_cancel")
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                highlighted: true
                font.pixelSize: dialog.buttonTextSize
                text: dialog.confirmText
                Accessible.name: text
                onClicked: dialog.confirm()
            }
        }
    }

    function finish(value) {
        answer = value
        close()
    }

    onClosed: done(answer)
}
