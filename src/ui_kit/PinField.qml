import QtQuick
import QtQuick.Controls
import Tovik.UiKit

// One four-digit PIN line. `text` is the state's text (set back into the
// field when the state empties it); every change of the field comes as
// `edited`, Enter as `submit`.
Item {
    id: root

    signal edited(string text)
    signal submit()
    property string text
    property string error
    property string label
    property bool autofocus: false
    readonly property alias input: field

    implicitWidth: 220
    implicitHeight: field.implicitHeight + (message.visible ? 8 + message.implicitHeight : 0)

    TextField {
        id: field
        width: 220
        echoMode: TextInput.Password
        passwordCharacter: "\u2022"
        passwordMaskDelay: 0
        inputMethodHints: Qt.ImhDigitsOnly
        maximumLength: 4
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,4}/ }
        font.pixelSize: Math.round(28 * Theme.uiScale)
        font.weight: Font.ExtraBold
        font.letterSpacing: 18
        horizontalAlignment: TextInput.AlignHCenter
        LayoutMirroring.enabled: false
        topPadding: 14
        bottomPadding: 14
        // The spacing also follows the last dot: as much more on the left
        // keeps the dots centred.
        leftPadding: rightPadding + font.letterSpacing
        color: "white"
        focus: root.autofocus
        Accessible.name: root.label
        Accessible.description: root.error
        background: Rectangle {
            radius: 8
            color: "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? Theme.gold : Theme.idleBorder
        }
        onTextEdited: root.edited(text)
        onAccepted: root.submit()
        Component.onCompleted: if (root.autofocus) forceActiveFocus()
    }
    UiText {
        id: message
        y: field.implicitHeight + 8
        visible: root.error !== ""
        text: root.error
        pixelSize: 13
        color: Theme.gold
        width: 220
        wrapMode: Text.Wrap
    }

    onTextChanged: if (field.text !== text) field.text = text
}
