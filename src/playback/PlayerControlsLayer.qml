import QtQuick
import Tovik.Playback

// What a player shows over its picture while its chrome shows the controls:
// fading in and out over 160 ms, and taking no pointer input while hidden.
Item {
    id: root

    required property PlayerChrome chrome

    opacity: root.chrome.controlsVisible ? 1 : 0
    enabled: root.chrome.controlsVisible
    Behavior on opacity { NumberAnimation { duration: 160 } }
}
