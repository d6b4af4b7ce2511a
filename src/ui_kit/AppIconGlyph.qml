import QtQuick
import Tovik.UiKit

// The outlined app glyph, always gold.
SvgIcon {
    svg: Icons.appIconGlyph()
}
