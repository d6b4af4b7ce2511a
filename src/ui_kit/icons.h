#pragma once

#include <QColor>
#include <QList>
#include <QString>

// Every icon is one SVG document built as text; the SvgIcon item draws it at a
// square size. Builders return the text only: the size belongs to the item.
//
// Themed documents (themedPathIcon, themedStrokeIcon and the icons made with
// them) hold the word "CURRENT" where the ambient icon colour goes; the item
// that draws them replaces it (resolveAmbientColor) with the colour it finds
// through IconTheme, so the same document turns grey, gold or white with the
// button that holds it.

namespace tovik {

// "#" and six lower-case hexadecimal digits of red, green and blue; alpha is dropped.
QString colorToHex(const QColor &color);

// Filled icon in a 24-unit box: one even-odd `path` per "|"-separated piece.
QString pathIcon(const QString &paths, const QColor &color);
// pathIcon in the ambient icon colour.
QString themedPathIcon(const QString &paths);
// Outlined icon in a 24-unit box around `body`, in the ambient icon colour.
QString themedStrokeIcon(const QString &body);
// Makes a complete document an outlined icon of one colour.
QString strokeSvgIcon(const QString &document, const QColor &color, double strokeWidth = 2.1);
// White outlined icon in a 32-unit box (settings cards and tiles).
QString settingsStrokeIcon(const QString &body);
// The icon of a bottom-dock section ("live", "movies", "series", "settings"),
// any other key the brand tile; in the accent colour.
QString sectionIcon(const QString &key);

// Replaces every "CURRENT" by the colour; white when the colour is invalid.
QString resolveAmbientColor(const QString &document, const QColor &ambient);

// The decimal text of a stroke width as a floating-point number: 2 -> "2.0".
QString strokeWidthText(double width);

QString refreshIcon();
QString heartOutlineIcon();
QString heartFilledIcon();
QString trashIcon();
QString backIcon();
QString closeIcon();
QString tvIcon();
QString chevronDownIcon();
QString chevronIcon();
QString pauseIcon();
QString playIcon();
QString multiViewIcon();
QString searchIcon();
QString strokeBackIcon();
QString playCircleIcon();
QString shieldCheckIcon(const QColor &color);
QString broomIcon();
QString trashOutlineIcon();
// The outlined app glyph of the wordmark, always gold.
QString appIconGlyph();

// The icons that screens ask for by name.
struct NamedIcon {
    const char *name;
    QString (*document)();
    int size;  // the size the icon is used at when its users give none
    bool mirrorsInRightToLeft;  // turned round horizontally in right-to-left layouts
};
const QList<NamedIcon> &namedIcons();
const NamedIcon *findNamedIcon(const QString &name);

}  // namespace tovik
