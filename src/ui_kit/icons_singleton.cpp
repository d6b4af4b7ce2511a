/*
 * Hands QML's calls on to the free icon builders and keeps no state of its own. The tovik:: in
 * front of each builder is needed: inside the class a bare name means the method itself, which
 * would then call itself without end. Lookups by name go through findNamedIcon, and each has its
 * own answer for a name not found.
 */
#include "ui_kit/icons_singleton.h"

#include "ui_kit/icons.h"

namespace tovik {

QString Icons::colorToHex(const QColor &color) const
{
    return tovik::colorToHex(color);
}
QString Icons::pathIcon(const QString &paths, const QColor &color) const
{
    return tovik::pathIcon(paths, color);
}
QString Icons::themedPathIcon(const QString &paths) const
{
    return tovik::themedPathIcon(paths);
}
QString Icons::themedStrokeIcon(const QString &body) const
{
    return tovik::themedStrokeIcon(body);
}
QString Icons::settingsStrokeIcon(const QString &body) const
{
    return tovik::settingsStrokeIcon(body);
}
QString Icons::sectionIcon(const QString &key) const
{
    return tovik::sectionIcon(key);
}
QString Icons::shieldCheckIcon(const QColor &color) const
{
    return tovik::shieldCheckIcon(color);
}
QString Icons::appIconGlyph() const
{
    return tovik::appIconGlyph();
}

QString Icons::strokeSvgIcon(const QString &document, const QColor &color, double strokeWidth) const
{
    return tovik::strokeSvgIcon(document, color, strokeWidth);
}

QString Icons::named(const QString &name) const
{
    const NamedIcon *icon = findNamedIcon(name);
    if (!icon) {
        // An empty name gives an empty document without a warning; a name that is set but unknown
        // is logged.
        if (!name.isEmpty())
            qWarning("unknown icon name: %s", qPrintable(name));
        return {};
    }
    return icon->document();
}

int Icons::defaultSize(const QString &name) const
{
    const NamedIcon *icon = findNamedIcon(name);
    return icon ? icon->size : 24;
}

bool Icons::mirrorsInRightToLeft(const QString &name) const
{
    const NamedIcon *icon = findNamedIcon(name);
    return icon && icon->mirrorsInRightToLeft;
}

}  // namespace tovik
