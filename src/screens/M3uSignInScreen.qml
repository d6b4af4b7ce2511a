pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import Tovik.UiKit
import Tovik.Screens

// Adds an account over an M3U playlist, from an address or a file, once the
// playlist holds a stream.
SignInPageScaffold {
    id: page
    objectName: "m3uSignInScreen"

    title: L10n.tr("m3u_add_add_m3u_playlist")
    chipLabel: L10n.tr("common_accounts")
    chipIcon: "shieldTick"
    firstFocus: nameField.input
    onChip: SignInNavigation.pickNewAccount()

    readonly property FileDialog dialog: FileDialog {
        fileMode: FileDialog.OpenFile
        nameFilters: ["M3U (*.m3u *.m3u8 *.txt)"]
        onAccepted: page.picker.picked(selectedFile)
        onRejected: page.picker.cancelled()
    }
    readonly property FilePicker picker: FilePicker {
        onDialogRequested: {
            page.dialog.open()
            // A dialog the system cannot show stays hidden.
            if (!page.dialog.visible)
                page.picker.unavailable()
        }
    }
    readonly property M3uSignInScreenState screen: M3uSignInScreenState {
        filePicker: page.picker
    }

    function submit() {
        page.screen.submit(nameField.text, addressField.text)
    }

    LabeledTextField {
        id: nameField
        objectName: "m3uName"
        width: parent.width
        hint: L10n.tr("common_any_name")
        iconName: "person"
        onSubmit: page.submit()
    }
    Row {
        spacing: 26
        RadioOption {
            objectName: "m3uFileMode"
            label: L10n.tr("m3u_add_file")
            selected: page.screen.fileMode
            onTap: page.screen.fileMode = true
        }
        RadioOption {
            objectName: "m3uAddressMode"
            label: "M3U URL"
            selected: !page.screen.fileMode
            onTap: page.screen.fileMode = false
        }
    }
    Item { width: 1; height: 14 }
    LabeledTextField {
        id: addressField
        objectName: "m3uAddress"
        visible: !page.screen.fileMode
        width: parent.width
        hint: "http://example.com/playlist.m3u"
        iconName: "link"
        onSubmit: page.submit()
    }
    Column {
        visible: page.screen.fileMode
        width: parent.width
        spacing: 10
        BrowseButton {
            objectName: "m3uBrowse"
            onTap: page.screen.pickFile()
        }
        UiText {
            objectName: "m3uChosenPath"
            visible: page.screen.chosenPath !== ""
            width: parent.width
            text: page.screen.chosenPath
            pixelSize: 13
            color: Theme.optionText
            maximumLineCount: 2
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideRight
        }
        Item { width: 1; height: 6 }
    }
    PrimaryButton {
        objectName: "m3uSubmit"
        width: parent.width
        label: L10n.tr("m3u_add_add_playlist")
        iconName: "addCircle"
        busy: page.screen.busy
        onTap: page.submit()
    }
    SignInErrorLine {
        width: parent.width
        errorText: page.screen.errorText
    }
}
