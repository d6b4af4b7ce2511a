import QtQuick
import Tovik.UiKit

// The thin scrollbar of the settings pages, below the header; it shows while
// the view moves and fades out after it stops.
Item {
    id: bar

    required property Flickable flickable
    readonly property real travel: 1 - flickable.visibleArea.heightRatio

    anchors.right: parent.right
    anchors.rightMargin: 2
    anchors.top: parent.top
    anchors.topMargin: 84
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 8
    width: 8
    visible: flickable.contentHeight > flickable.height
    Accessible.ignored: true

    Rectangle {
        id: thumb
        objectName: "faintMark"
        width: 8
        radius: 4
        color: Theme.faintMark
        height: Math.min(bar.height, Math.max(18, bar.height * bar.flickable.visibleArea.heightRatio))
        y: bar.travel > 0 ? Math.max(0, Math.min(1, bar.flickable.visibleArea.yPosition / bar.travel)) * (bar.height - height) : 0
        opacity: 0

        states: State {
            name: "shown"
            when: bar.flickable.moving
            PropertyChanges { thumb.opacity: 1 }
        }
        transitions: Transition {
            from: "shown"
            SequentialAnimation {
                PauseAnimation { duration: 600 }
                NumberAnimation { property: "opacity"; duration: 300 }
            }
        }
    }
}
