import QtQuick
import Tovik.UiKit
import Tovik.Screens

// Plays one stream address in the player without saving an account.
SignInPageScaffold {
    id: page
    objectName: "singleStreamScreen"

    title: L10n.tr("single_stream_play_single_stream")
    chipLabel: L10n.tr("single_stream_stream_list")
    chipIcon: "link"
    firstFocus: nameField.input
    onChip: SignInNavigation.back()

    readonly property SingleStreamScreenState screen: SingleStreamScreenState {}

    function play() {
        page.screen.play(nameField.text, addressField.text)
    }

    LabeledTextField {
        id: nameField
        objectName: "singleStreamName"
        width: parent.width
        hint: L10n.tr("common_any_name")
        iconName: "person"
        onSubmit: page.play()
    }
    LabeledTextField {
        id: addressField
        objectName: "singleStreamAddress"
        width: parent.width
        hint: "http://example.com/stream_name.extension"
        iconName: "link"
        onSubmit: page.play()
    }
    Item { width: 1; height: 4 }
    PrimaryButton {
        objectName: "singleStreamPlay"
        width: parent.width
        label: L10n.tr("single_stream_add_video")
        iconName: "addCircle"
        onTap: page.play()
    }
    SignInErrorLine {
        width: parent.width
        errorText: page.screen.errorText
    }
}
