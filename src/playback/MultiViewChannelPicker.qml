pragma ComponentBehavior: Bound
import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The multi-view's channel picker over a dark barrier. It lies inside the
// page, so the page's keys still reach the tiles behind it.
FocusScope {
    id: root

    property MultiViewChannelModel channels
    // Offered every key first; true when the page used it.
    property var keyFilter: function (key) { return false }

    signal queryEdited(string query)
    signal picked(int row)
    signal dismissed()

    onVisibleChanged: {
        if (visible) {
            // Each opening lists every channel, so the field starts empty too.
            search.field.clear()
            search.field.forceActiveFocus()
        }
    }
    Keys.onPressed: (event) => {
        if (root.keyFilter(event.key))
            event.accepted = true
        else if (event.key === Qt.Key_Escape) {
            root.dismissed()
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pickerScrim
        MouseArea {
            anchors.fill: parent
            onClicked: root.dismissed()
        }
    }

    Rectangle {
        id: dialog
        objectName: "channelPicker"
        anchors.centerIn: parent
        width: 560
        height: 620
        radius: 22
        color: Theme.headerBase
        border.width: 1
        border.color: Theme.tileBorder
        Accessible.role: Accessible.Dialog
        Accessible.name: L10n.tr("multi_view_pick_channel")

        // Clicks inside the dialog do not reach the barrier.
        MouseArea { anchors.fill: parent }

        Item {
            id: header
            x: 18
            y: 18
            width: parent.width - 36
            height: title.implicitHeight
            UiText {
                id: title
                text: L10n.tr("multi_view_pick_channel")
                Accessible.role: Accessible.Heading
                pixelSize: 20
                font.weight: Font.Black
            }
            UiText {
                objectName: "pickerCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.channels ? root.channels.count : 0
                pixelSize: 15
                opacity: 0.54
            }
        }
        SearchBox {
            id: search
            anchors.top: header.bottom
            anchors.topMargin: 10
            x: 14
            width: parent.width - 28
            hint: L10n.tr("search_channels")
            onChanged: (text) => root.queryEdited(text)
        }
        ListView {
            id: pickerList
            objectName: "pickerList"
            anchors.top: search.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 14
            width: parent.width - 28
            clip: true
            model: root.channels
            // One Tab stop: the arrows move through the channels, Enter picks one.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: L10n.tr("multi_view_pick_channel")

            ItemViewKeys {
                view: pickerList
                onActivated: index => root.picked(index)
            }
            delegate: Item {
                id: row
                required property int index
                required property string name
                required property string logo
                width: ListView.view.width
                height: 58
                // The current row takes the focus: it reads as its channel.
                Accessible.role: Accessible.ListItem
                Accessible.name: row.name
                Accessible.onPressAction: root.picked(row.index)
                Rectangle {
                    id: rowCard
                    width: parent.width
                    height: 52
                    radius: 12
                    color: Theme.tileBase
                    Rectangle {
                        id: logoBox
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 30
                        color: "transparent"
                        RemoteImage {
                            id: logoImage
                            anchors.fill: parent
                            address: row.logo
                            fillMode: Image.PreserveAspectFit
                        }
                        KitIcon {
                            anchors.centerIn: parent
                            visible: !logoImage.shown
                            name: "tv"
                            size: 20
                        }
                    }
                    UiText {
                        anchors.left: logoBox.right
                        anchors.leftMargin: 14
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.name
                        textFormat: Text.PlainText
                        pixelSize: 16
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.picked(row.index)
                    }
                }
                FocusRing { target: rowCard; control: pickerList; marks: row.ListView.isCurrentItem; radius: 12; gap: -2 }
            }
        }
    }
}
