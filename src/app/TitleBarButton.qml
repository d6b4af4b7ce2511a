import QtQuick
import Tovik.UiKit

Rectangle {
    id: button

    property string glyph
    property string tooltip
    property bool closeButton: false
    signal activated()

    implicitWidth: 54
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: activated()
    Keys.onSpacePressed: activated()
    Keys.onReturnPressed: activated()
    color: !pointer.containsMouse ? "transparent" : closeButton ? "#DA9630" : Theme.outline

    UiText {
        anchors.centerIn: parent
        text: button.glyph
        Accessible.ignored: true
        pixelSize: 22
        font.weight: Font.ExtraBold
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: button.activated()
    }

    KitToolTip {
        objectName: "titleBarToolTip"
        visible: pointer.containsMouse && button.tooltip !== ""
        text: button.tooltip
    }

    FocusRing { gap: -3 }
}
