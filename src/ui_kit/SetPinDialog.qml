import QtQuick
import Tovik.UiKit

// The choice of a new PIN for showSetPinDialog: the PIN typed twice, or ""
// when cancelled. It stores nothing.
PinDialogFrame {
    id: dialog

    title: L10n.tr("common_set_pin")
    answer: ""
    confirmText: L10n.tr("pin_save")
    onConfirm: pin.check()

    SetPinState {
        id: pin
        onChosen: chosen => dialog.finish(chosen)
    }

    // The column keeps its own width: the dialog takes it from the column.
    // Naming it makes the content built at once rather than deferred, which
    // costs nothing in a dialog built to be shown.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        Column {
            id: column
            UiText {
                text: L10n.tr("pin_choose_four_digit_pin_forgotten")
                pixelSize: 14
                color: Theme.softText
                width: 320
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 18 }
            PinField {
                objectName: "firstPin"
                label: dialog.title
                text: pin.first
                autofocus: true
                onEdited: text => pin.editedFirst(text)
            }
            Item { width: 1; height: 14 }
            UiText {
                text: L10n.tr("pin_again")
                pixelSize: 13
                color: Theme.mutedText
            }
            Item { width: 1; height: 6 }
            PinField {
                objectName: "repeatPin"
                label: L10n.tr("pin_again")
                text: pin.repeat
                error: pin.error
                onEdited: text => pin.editedRepeat(text)
                onSubmit: pin.check()
            }
        }
    }
    // qmllint enable deferred-property-id
}
