import QtQuick
import Tovik.App

MouseArea {
    property int edge

    hoverEnabled: true
    onPressed: WindowModes.startWindowResize(edge)
}
