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

    contentItem: PinField {
        text: pin.text
        error: pin.error
        autofocus: false
        label: dialog.title
        onEdited: text => pin.edited(text)
        onSubmit: pin.check()
    }
}
