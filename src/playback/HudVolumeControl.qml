import QtQuick
import Tovik.UiKit
import Tovik.Playback

// The mute button and the volume slider that opens beside it while hovered or dragged.
Item {
    id: root

    property real volume: 100
    property bool dragging: false
    readonly property bool hovered: hover.hovered
    // The keys open it too, while the slider has the focus.
    readonly property bool opened: hovered || dragging || slider.activeFocus

    signal volumeChosen(real volume)

    implicitWidth: row.width
    implicitHeight: row.height

    HoverHandler { id: hover }

    Row {
        id: row

        HudIconButton {
            icon: Hud.volumeIconName(root.volume)
            iconSize: 25
            tooltip: root.volume > 0 ? L10n.tr("player_hud_mute") : L10n.tr("player_hud_unmute")
            onPressed: root.volumeChosen(Hud.volumeAfterMuteButton(root.volume))
        }
        Item {
            width: root.opened ? 108 : 0
            height: 48
            clip: true
            // Opened by the keys at once, so the focus ring shows with the focus.
            Behavior on width {
                enabled: !slider.activeFocus
                NumberAnimation { duration: 180; easing.type: Easing.Bezier; easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1.0, 1.0] }
            }
            HudVolumeSlider {
                id: slider
                width: 108
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                value: root.volume / 100
                Accessible.name: L10n.tr("player_hud_volume")
                onPicked: (value) => root.volumeChosen(value * 100)
                onDragged: (dragging) => { root.dragging = dragging }
            }
        }
    }
}
