import QtQuick
import Tovik.UiKit

// The PIN prompt of askParentalPin: true only when the stored PIN was entered.
PinDialogFrame {
    id: dialog

    // A locked category's prompt unlocks the run; a setting's check does not.
    property bool unlocksRun: true

    answer: false
    confirmText: L10n.tr("pin_ok")
    onConfirm: pin.check()

    ParentalPinState {
        id: pin
        unlocksRun: dialog.unlocksRun
        onAccepted: dialog.finish(true)
    }

    // The prompt holds the keys while the field waits unfocused: the first
    // Tab goes to the field, before the buttons. Naming the field builds the
    // content at once, which costs nothing in a dialog built to be shown.
    // qmllint disable deferred-property-id
    contentItem: Item {
        readonly property alias input: entry.input
        readonly property alias error: entry.error
        implicitWidth: entry.implicitWidth
        implicitHeight: entry.implicitHeight
        focus: true
        Keys.onTabPressed: entry.input.forceActiveFocus(Qt.TabFocusReason)

        PinField {
            id: entry
            text: pin.text
            error: pin.error
            autofocus: false
            label: dialog.title
            onEdited: text => pin.edited(text)
            onSubmit: pin.check()
        }
    }
    // qmllint enable deferred-property-id
}
