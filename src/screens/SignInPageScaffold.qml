pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tovik.UiKit
import Tovik.Screens

// The frame of a sign-in page: back button, logo and accounts chip on the
// left, the form card on the right.
Rectangle {
    id: root

    property string title
    property string chipLabel
    property string chipIcon
    property string deviceIdText: ""
    default property alias formControls: form.data
    // The field the keys start in whenever the page comes to the top.
    property Item firstFocus: null
    readonly property Item deviceIdBadge: badge
    signal chip()

    FirstFocus { page: root; item: root.firstFocus }

    color: Theme.pageBase

    Item {
        id: leftPane
        anchors.left: parent.left
        width: parent.width * 42 / 100
        height: parent.height

        SignInBackButton {
            objectName: "signInBack"
            anchors.left: parent.left
            anchors.leftMargin: 12
            y: 12
            action: function () { SignInNavigation.back() }
        }
        Column {
            anchors.centerIn: parent
            spacing: 0
            DeviceIdBadge {
                id: badge
                visible: root.deviceIdText !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.deviceIdText
            }
            Item { visible: root.deviceIdText !== ""; width: 1; height: 18 }
            AppLogoMark {
                Accessible.ignored: true
                anchors.horizontalCenter: parent.horizontalCenter
                size: 74
            }
            Item { width: 1; height: 34 }
            LabelChip {
                objectName: "signInChip"
                anchors.horizontalCenter: parent.horizontalCenter
                label: root.chipLabel
                iconName: root.chipIcon
                onTap: root.chip()
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.right: parent.right
        width: parent.width - leftPane.width
        height: parent.height
        contentWidth: availableWidth
        topPadding: 24
        bottomPadding: 24
        leftPadding: 34
        rightPadding: 34

        Item {
            width: scroll.availableWidth
            height: Math.max(scroll.availableHeight, card.height)

            Rectangle {
                id: card
                anchors.centerIn: parent
                width: Math.min(560, parent.width)
                height: column.implicitHeight + 2 * 22
                radius: 12
                color: "#151515"
                border.width: 1
                border.color: Theme.divider

                Column {
                    id: column
                    x: 22
                    y: 22
                    width: parent.width - 2 * 22
                    UiText {
                        width: parent.width
                        Accessible.role: Accessible.Heading
                        text: root.title
                        pixelSize: 20
                        color: "#E8E8E8"
                        wrapMode: Text.Wrap
                    }
                    Item { width: 1; height: 18 }
                    Column {
                        id: form
                        width: parent.width
                    }
                }
            }
        }
    }
}
