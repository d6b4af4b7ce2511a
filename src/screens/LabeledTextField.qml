import QtQuick
import Tovik.UiKit
import Tovik.Screens

// A dark single-line field with an icon, a placeholder and an optional
// trailing control; Enter submits.
Item {
    id: root

    signal submit()
    property alias text: input.text
    property string hint
    property string iconName
    property bool obscure: false
    // An optional control at the end of the row, e.g. the password's eye button.
    default property alias trailing: trailingSlot.data
    readonly property bool hasTrailing: trailingSlot.children.length > 0
    readonly property alias input: input

    implicitHeight: 54 + 12
    Accessible.ignored: true

    Rectangle {
        width: parent.width
        height: 54
        radius: 8
        color: Theme.fieldBase
        border.width: input.activeFocus ? 1 : 0
        border.color: Qt.rgba(1, 1, 1, 60 / 255)

        FocusRing { control: input; radius: 8 }

        Row {
            anchors.fill: parent
            Item {
                width: 52
                height: parent.height
                IconTheme.color: Theme.fieldIcon
                SvgIcon {
                    anchors.centerIn: parent
                    svg: SignInIcons.named(root.iconName)
                    size: 22
                }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 26
                color: Theme.glassBorder
            }
            Item { width: 14; height: 1 }
            TextInput {
                id: input
                objectName: "input"
                width: parent.width - 52 - 1 - 14 - 14 - (root.hasTrailing ? trailingSlot.width + 1 : 0)
                anchors.verticalCenter: parent.verticalCenter
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: root.hint
                color: "white"
                font.pixelSize: Math.round(16 * Theme.uiScale)
                clip: true
                selectByMouse: true
                echoMode: root.obscure ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                onAccepted: root.submit()

                UiText {
                    Accessible.ignored: true
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: input.text === ""
                    text: root.hint
                    pixelSize: 16
                    color: Qt.rgba(1, 1, 1, 115 / 255)
                    elide: Text.ElideRight
                }
            }
            Item { width: 14; height: 1 }
            Rectangle {
                visible: root.hasTrailing
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 26
                color: Theme.glassBorder
            }
            Item {
                id: trailingSlot
                width: childrenRect.width
                height: parent.height
            }
        }
    }
}
