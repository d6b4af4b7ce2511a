import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Screens

// The orange action button of a form; while busy it spins and ignores taps.
Item {
    id: root

    signal tap()
    property string label
    property string iconName
    property bool busy: false
    readonly property bool hovered: hover.hovered

    function trigger() {
        if (!root.busy)
            root.tap()
    }

    implicitHeight: 54
    implicitWidth: content.implicitWidth + 48
    activeFocusOnTab: true
    opacity: root.busy ? 0.5 : (root.hovered ? 1.0 : 0.94)
    Behavior on opacity { NumberAnimation { duration: 140 } }
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.trigger()
    Keys.onSpacePressed: root.trigger()
    Keys.onReturnPressed: root.trigger()

    Rectangle {
        anchors.fill: parent
        radius: 8
        border.width: root.activeFocus ? 2 : 0
        border.color: "white"
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.orangeAccent }
            GradientStop { position: 1; color: "#FFB35A" }
        }
    }
    Row {
        id: content
        visible: !root.busy
        anchors.centerIn: parent
        spacing: 12
        IconTheme.color: "white"
        SvgIcon {
            visible: root.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            // The forms' own icons first, then the kit's (the detail page's play).
            svg: SignInIcons.named(root.iconName) || Icons.named(root.iconName)
            size: 24
        }
        UiText {
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            pixelSize: 18
            font.weight: Font.ExtraBold
        }
    }
    BusyIndicator {
        Accessible.ignored: true
        visible: root.busy
        running: root.busy
        anchors.centerIn: parent
        width: 22
        height: 22
        padding: 0
    }

    HoverHandler { id: hover; cursorShape: root.busy ? Qt.ArrowCursor : Qt.PointingHandCursor }
    MouseArea {
        anchors.fill: parent
        cursorShape: root.busy ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: root.trigger()
    }

    FocusRing { radius: 8 }
}
