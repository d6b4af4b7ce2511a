import QtQuick
import Tovik.UiKit
import Tovik.Playback

// An icon of the players by name, e.g. PlayerIcon { name: "back10"; size: 23 }.
SvgIcon {
    property string name

    svg: Hud.icon(name)
    mirrored: Hud.iconMirrors(name) && LayoutMirroring.enabled
}
