import QtQuick
import Tovik.UiKit

// A light pill showing a device identifier, which the viewer can select and
// copy (Ctrl+C) to hand to the provider.
Rectangle {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 2 * 14
    implicitHeight: label.implicitHeight + 2 * 9
    radius: 6
    color: Theme.chipBase

    TextEdit {
        id: label
        objectName: "deviceIdText"
        anchors.centerIn: parent
        text: root.text
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        persistentSelection: true
        activeFocusOnTab: true
        font.pixelSize: Math.max(1, Math.round(15 * Theme.uiScale))
        font.weight: Font.Bold
        color: "black"
        selectionColor: Theme.gold
        selectedTextColor: "black"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        onActiveFocusChanged: if (activeFocus) selectAll()
    }
    FocusRing { control: label; radius: root.radius }
}
