/*
 * Makes the control formulas callable from QML, and finds icons by name in two sets. Times arrive
 * as doubles and are rounded to whole milliseconds before they reach the formulas, while widths
 * and fractions pass through unchanged. The tovik:: prefix in the forwarding methods is essential:
 * without it the name would find the member itself, which would call itself without end.
 */
#include "playback/hud_singleton.h"

#include "playback/hud_rules.h"
#include "playback/player_icons.h"
#include "ui_kit/icons.h"

#include <cmath>

namespace tovik {

QString Hud::formatPlayTime(double milliseconds) const
{
    // Rounding comes before the formula cuts off part seconds, so 59999.6 ms becomes 60000 and
    // reads 1:00 rather than 0:59.
    return tovik::formatPlayTime(std::llround(milliseconds));
}
double Hud::playedFraction(double positionMs, double durationMs) const
{
    return tovik::playedFraction(std::llround(positionMs), std::llround(durationMs));
}
double Hud::timeAtFraction(double fraction, double durationMs) const
{
    return double(tovik::timeAtFraction(fraction, std::llround(durationMs)));
}
double Hud::fractionAt(double x, double width) const
{
    return tovik::fractionAt(x, width);
}
double Hud::seekThumbLeft(double fraction, double width) const
{
    return tovik::seekThumbLeft(fraction, width);
}
double Hud::seekBubbleLeft(double fraction, double width) const
{
    return tovik::seekBubbleLeft(fraction, width);
}
double Hud::volumeFractionAt(double x, double width) const
{
    return tovik::volumeFractionAt(x, width);
}
double Hud::volumeKnobLeft(double fraction, double width) const
{
    return tovik::volumeKnobLeft(fraction, width);
}
QString Hud::volumeIconName(double volume) const
{
    return tovik::volumeIconName(volume);
}
double Hud::volumeAfterMuteButton(double volume) const
{
    return tovik::volumeAfterMuteButton(volume);
}
double Hud::controlBarLayoutWidth(double offered) const
{
    return tovik::controlBarLayoutWidth(offered);
}
double Hud::controlBarScale(double offered) const
{
    return tovik::controlBarScale(offered);
}
QString Hud::icon(const QString &name) const
{
    // The player's own set is asked first, so it wins when both sets know a name. An empty
    // document counts as not found, and a name neither set knows gives an empty string.
    const QString document = playerIcon(name);
    if (!document.isEmpty())
        return document;
    const NamedIcon *kitIcon = findNamedIcon(name);
    return kitIcon ? kitIcon->document() : QString();
}

bool Hud::iconMirrors(const QString &name) const
{
    // The flag is read from the kit's entry alone; a name the kit lacks gives false.
    const NamedIcon *kitIcon = findNamedIcon(name);
    return kitIcon && kitIcon->mirrorsInRightToLeft;
}

}  // namespace tovik
