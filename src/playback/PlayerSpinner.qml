import QtQuick
import Tovik.UiKit
import Tovik.Playback

// A turning arc in the accent colour.
PlayerIcon {
    id: root

    name: "spinnerArc"
    IconTheme.color: Theme.activeGold

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
        running: root.visible
    }
}
