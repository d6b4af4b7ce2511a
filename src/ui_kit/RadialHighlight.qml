import QtQuick
import Qt5Compat.GraphicalEffects

// The soft light of a channel card: white at alpha 14 fading out, centred a
// little above the middle.
RadialGradient {
    readonly property real reach: 0.8 * Math.min(width, height)

    verticalOffset: -0.16 * height / 2
    horizontalRadius: reach
    verticalRadius: reach
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 14 / 255) }
        GradientStop { position: 1; color: "transparent" }
    }
}
