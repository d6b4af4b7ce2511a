import QtQuick
import Tovik.UiKit

// A card of the card grid: icon, title and a note at the end.
SettingsCardFrame {
    id: card

    property string icon
    property string note

    implicitHeight: Math.max(74, Math.max(titleText.implicitHeight, noteText.implicitHeight) + 28)

    SvgIcon {
        id: iconView
        anchors.left: parent.left  // an anchor, so that it mirrors with the page
        anchors.leftMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        width: 34
        svg: card.icon
        size: 30
        Accessible.ignored: true
    }
    UiText {
        id: titleText
        anchors.left: iconView.right
        anchors.leftMargin: 14
        anchors.right: noteText.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: card.title
        pixelSize: 16
        font.weight: Font.Bold
        lineHeight: 1.2
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        Accessible.ignored: true
    }
    UiText {
        id: noteText
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        text: card.note
        pixelSize: 13
        color: Theme.mutedText
    }
}
