import QtQuick
import Tovik.UiKit

// Stands in for a card picture that is missing, off or could not be loaded.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: "#ff22232a" }
        GradientStop { position: 1; color: "#ff121317" }
    }

    KitIcon {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -parent.height * 0.08
        name: "tv"
        size: Math.max(16, Math.min(parent.width, parent.height) * 0.3)
        IconTheme.color: Theme.faintMark
        opacity: 0.35
    }
}
