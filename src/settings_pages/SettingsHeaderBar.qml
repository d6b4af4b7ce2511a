import QtQuick
import Tovik.UiKit
import Tovik.SettingsPages

// The bar over the top of a settings page: back, title and subtitle.
Rectangle {
    id: bar

    property string title
    property string subtitle
    property real titleSize: 24
    readonly property Item backButton: back

    height: 84
    // Opaque: at 94 % the scrolled text showed through the title.
    color: Theme.headerBase

    GlassIconButton {
        id: back
        objectName: "settingsBack"
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 1
        icon: KitIcon { name: "strokeBack"; size: 26 }
        tooltip: L10n.tr("common_back")
        onTap: SettingsRows.back()
    }
    Column {
        anchors.left: back.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: back.verticalCenter
        spacing: 2
        UiText {
            objectName: "settingsTitle"
            width: parent.width
            text: bar.title
            pixelSize: bar.titleSize
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
        }
        UiText {
            objectName: "settingsSubtitle"
            visible: text !== ""
            width: parent.width
            text: bar.subtitle
            pixelSize: 14
            color: Theme.mutedText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
