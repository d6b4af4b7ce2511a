import QtQuick
import Tovik.UiKit

// The line between the items of the bottom dock.
Rectangle {
    implicitWidth: 1
    implicitHeight: 98
    color: Theme.dockDivider
}
