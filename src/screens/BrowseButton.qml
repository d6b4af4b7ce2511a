import QtQuick
import Tovik.UiKit

// The violet button that opens the file dialog.
Item {
    id: root

    signal tap()
    readonly property bool hovered: hover.hovered
    readonly property string label: L10n.tr("m3u_add_browse")

    implicitWidth: text.implicitWidth + 2 * 34
    implicitHeight: text.implicitHeight + 2 * 14
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.tap()
    Keys.onSpacePressed: root.tap()
    Keys.onReturnPressed: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: 8
        border.width: root.activeFocus ? 2 : 0
        border.color: "white"
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.hovered ? "#8B45F0" : "#7B35E0"; Behavior on color { ColorAnimation { duration: 140 } } }
            GradientStop { position: 1; color: root.hovered ? "#6A25D8" : "#5A18C8"; Behavior on color { ColorAnimation { duration: 140 } } }
        }
    }
    UiText {
        id: text
        Accessible.ignored: true
        anchors.centerIn: parent
        text: root.label
        pixelSize: 17
        font.weight: Font.ExtraBold
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tap() }

    FocusRing { radius: 8 }
}
