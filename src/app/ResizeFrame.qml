import QtQuick
import Tovik.App

// The page fills the window; invisible grips along the edges hand a press to
// the window manager to resize from that edge. They lie over the title bar
// and stay in the mini player; full screen has none.
Item {
    id: frame

    default property alias content: page.data
    readonly property int grip: 6

    Item {
        id: page
        anchors.fill: parent
    }

    Item {
        objectName: "resizeGrips"
        anchors.fill: parent
        visible: !WindowModes.fullScreen

        ResizeGrip { edge: WindowModes.Top; cursorShape: Qt.SizeVerCursor
            x: frame.grip; y: 0; width: frame.width - 2 * frame.grip; height: frame.grip }
        ResizeGrip { edge: WindowModes.Bottom; cursorShape: Qt.SizeVerCursor
            x: frame.grip; y: frame.height - frame.grip; width: frame.width - 2 * frame.grip; height: frame.grip }
        ResizeGrip { edge: WindowModes.Left; cursorShape: Qt.SizeHorCursor
            x: 0; y: frame.grip; width: frame.grip; height: frame.height - 2 * frame.grip }
        ResizeGrip { edge: WindowModes.Right; cursorShape: Qt.SizeHorCursor
            x: frame.width - frame.grip; y: frame.grip; width: frame.grip; height: frame.height - 2 * frame.grip }
        ResizeGrip { edge: WindowModes.TopLeft; cursorShape: Qt.SizeFDiagCursor
            x: 0; y: 0; width: frame.grip; height: frame.grip }
        ResizeGrip { edge: WindowModes.TopRight; cursorShape: Qt.SizeBDiagCursor
            x: frame.width - frame.grip; y: 0; width: frame.grip; height: frame.grip }
        ResizeGrip { edge: WindowModes.BottomLeft; cursorShape: Qt.SizeBDiagCursor
            x: 0; y: frame.height - frame.grip; width: frame.grip; height: frame.grip }
        ResizeGrip { edge: WindowModes.BottomRight; cursorShape: Qt.SizeFDiagCursor
            x: frame.width - frame.grip; y: frame.height - frame.grip; width: frame.grip; height: frame.grip }
    }
}
