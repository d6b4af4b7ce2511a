import QtQuick

// The strip at the top of a player's picture that keeps what stands on it
// readable: near-black fading to transparent.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.9) }
        GradientStop { position: 1; color: "transparent" }
    }
}
