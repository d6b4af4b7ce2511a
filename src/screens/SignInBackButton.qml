import QtQuick
import Tovik.UiKit

// The back chevron of a sign-in page.
ToolbarIconButton {
    icon: KitIcon { name: "strokeBack"; size: 26 }
    tooltip: (L10n.tr("common_back"))
}
