import QtQuick
import Tovik.UiKit

// The failure of the last attempt under a form; an 8 px gap when there is none.
Item {
    id: root

    property string errorText

    implicitHeight: errorText === "" ? 8 : 12 + line.implicitHeight
    Accessible.ignored: errorText === ""

    UiText {
        id: line
        objectName: "signInError"
        visible: root.errorText !== ""
        y: 12
        width: parent.width
        text: root.errorText
        wrapMode: Text.Wrap
        pixelSize: 13.5
        color: Theme.warning
    }
}
