import QtQuick
import QtQuick.Layouts
import Tovik.UiKit
import Tovik.App

// The window's own title bar. It reads in the system language's direction,
// whatever language the pages use.
Rectangle {
    id: bar
    objectName: "titleBar"

    readonly property int barHeight: 50

    visible: !WindowModes.titleBarHidden
    height: visible ? barHeight : 0
    color: "#0B0B0E"
    Accessible.role: Accessible.TitleBar
    Accessible.name: "Tovik Player"

    LayoutMirroring.enabled: TitleBarState.rightToLeft
    LayoutMirroring.childrenInherit: true

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            objectName: "dragArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Row {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                AppLogoMark {
                    size: 22
                    width: 22
                    height: 22
                    anchors.verticalCenter: parent.verticalCenter
                }
                UiText {
                    objectName: "titleBarTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Tovik Player"
                    pixelSize: 14
                    font.weight: Font.ExtraBold
                }
            }

            // A press that moves hands the move to the window manager, which
            // ends it on release; a drag handler here would keep the window
            // following the pointer after the release under X11 window
            // managers. A press that stays put, as in a double click, keeps
            // the pointer here.
            MouseArea {
                id: dragArea
                anchors.fill: parent
                property point pressedAt
                property bool moving: false
                onPressed: (mouse) => {
                    pressedAt = Qt.point(mouse.x, mouse.y)
                    moving = false
                }
                onPositionChanged: (mouse) => {
                    if (moving || Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) < Qt.styleHints.startDragDistance)
                        return
                    moving = true
                    WindowModes.startWindowDrag()
                }
                onDoubleClicked: WindowModes.toggleMaximize()
            }
        }

        NewVersionBadge {
            version: TitleBarState.newVersion
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            Layout.preferredWidth: 12
        }

        TitleBarButton {
            Layout.fillHeight: true
            glyph: "\u2212"
            tooltip: L10n.tr("title_bar_minimise")
            onActivated: WindowModes.minimizeWindow()
        }
        TitleBarButton {
            Layout.fillHeight: true
            glyph: "\u25A1"
            tooltip: L10n.tr("title_bar_maximise_restore")
            onActivated: WindowModes.toggleMaximize()
        }
        TitleBarButton {
            Layout.fillHeight: true
            glyph: "\u00D7"
            tooltip: L10n.tr("close")
            objectName: "closeButton"
            closeButton: true
            onActivated: WindowModes.closeWindow()
        }
    }
}
