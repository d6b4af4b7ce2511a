pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.App

// First-start consent: the viewer accepts only after the whole text was shown.
Item {
    id: screen
    objectName: "consentScreen"

    signal accepted()

    ConsentScreenState {
        id: consent
        list: textList
        onAccepted: screen.accepted()
    }

    // The keys start on the text, which they scroll to its end.
    FirstFocus { page: screen; item: textList }

    AppBackground {
        anchors.fill: parent
        tone: BackgroundTone.Plain
    }

    ColumnLayout {
        width: Math.min(780, parent.width - 64)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 32
        anchors.bottomMargin: 28
        spacing: 0

        UiText {
            Layout.fillWidth: true
            text: consent.title
            Accessible.role: Accessible.Heading
            pixelSize: 26
            font.weight: Font.Black
            wrapMode: Text.Wrap
            // A set alignment follows the page's direction; the natural one
            // would follow the text's script.
            horizontalAlignment: Text.AlignLeft
        }
        UiText {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: consent.shownOnce
            color: Theme.dimText
            pixelSize: 14
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 20
            radius: 18
            color: Qt.rgba(1, 1, 1, 0.04)
            border.color: Theme.pillBorder
            border.width: 1
            clip: true

            Flickable {
                id: textList
                objectName: "consentText"
                anchors.fill: parent
                anchors.margins: 1
                contentHeight: blocks.height + 48
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                activeFocusOnTab: true
                Accessible.role: Accessible.Document
                Accessible.name: consent.title
                ScrollKeys { flickable: textList }

                Column {
                    id: blocks
                    x: 26
                    y: 24
                    width: textList.width - 52
                    spacing: 14

                    Repeater {
                        model: consent.blocks
                        UiText {
                            required property var modelData
                            width: blocks.width
                            topPadding: modelData.heading ? 10 : 0
                            text: modelData.text
                            pixelSize: modelData.heading ? 19 : 16
                            font.weight: modelData.heading ? Font.Black : Font.Normal
                            lineHeight: modelData.heading ? 1.0 : 1.6
                            color: modelData.heading ? "white" : Qt.rgba(1, 1, 1, 0.82)
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
            FocusRing { control: textList; radius: 18; gap: -1 }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 20
            spacing: 20

            UiText {
                objectName: "consentHint"
                Layout.fillWidth: true
                text: consent.hint
                color: consent.reachedEnd ? Theme.dimText : "#E9A13B"
                pixelSize: 14
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            ConsentAcceptButton {
                objectName: "consentAccept"
                label: consent.acceptLabel
                enabled: consent.reachedEnd
                onActivated: consent.acceptConsent()
            }
        }
    }
}
