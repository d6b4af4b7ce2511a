import QtQuick
import Tovik.UiKit

// An icon of the kit by name, e.g. KitIcon { name: "close" }. Themed icons take
// the ambient colour (IconTheme.color on the icon or an item above it); the
// back arrows turn round in right-to-left layouts.
SvgIcon {
    property string name

    svg: Icons.named(name)
    size: Icons.defaultSize(name)
    mirrored: Icons.mirrorsInRightToLeft(name) && LayoutMirroring.enabled
}
