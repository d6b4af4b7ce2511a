/*
 * Pure calculations behind the player's on-screen controls: time texts, pointer positions turned
 * into fractions, fractions turned back into pixel positions, and the scaling of the control bar.
 * No state is kept, so calls may come in any order.
 */
#include "playback/hud_rules.h"

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

constexpr double kBarMinimumWidth = 720;
constexpr double kThumbSize = 14;
constexpr double kBubbleWidth = 72;
constexpr double kKnobSize = 13;

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString formatPlayTime(qint64 milliseconds)
{
    const qint64 totalSeconds = std::max<qint64>(0, milliseconds / 1000);
    // 3,725,000 ms is 3725 s, which splits into 1, 2 and 5 and reads 1:02:05. Negative times were
    // raised to 0 above.
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 % 60;
    const qint64 seconds = totalSeconds % 60;
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

double playedFraction(qint64 positionMs, qint64 durationMs)
{
    if (durationMs <= 0)
        return 0;
    return clamp01(double(positionMs) / double(durationMs));
}

qint64 timeAtFraction(double fraction, qint64 durationMs)
{
    return std::llround(double(durationMs) * fraction);
}

double fractionAt(double x, double width)
{
    return width > 0 ? clamp01(x / width) : 0;
}

double seekThumbLeft(double fraction, double width)
{
    // Centres the thumb on the played point, then keeps it inside the bar: at width 200, fraction
    // 0.5 gives 93 and fraction 1 gives 186, not 193. The inner max keeps the upper limit from
    // falling below 0 on a very narrow bar, which std::clamp does not allow.
    return std::clamp(fraction * width - kThumbSize / 2, 0.0, std::max(0.0, width - kThumbSize));
}

double seekBubbleLeft(double fraction, double width)
{
    return std::clamp(fraction * width - kBubbleWidth / 2, 0.0, std::max(0.0, width - kBubbleWidth));
}

double volumeFractionAt(double x, double width)
{
    // The knob's centre can travel only the width less one knob. At width 113 the track is 100, so
    // x 56.5 gives 0.5, and volumeKnobLeft() turns 0.5 back into a left edge of 50.
    const double track = width - kKnobSize;
    return track > 0 ? clamp01((x - kKnobSize / 2) / track) : 0;
}

double volumeKnobLeft(double fraction, double width)
{
    return (width - kKnobSize) * fraction;
}

QString volumeIconName(double volume)
{
    if (volume <= 0)
        return QStringLiteral("muted");
    return volume >= 50 ? QStringLiteral("volumeHigh") : QStringLiteral("volumeLow");
}

double volumeAfterMuteButton(double volume)
{
    return volume > 0 ? 0 : 100;
}

double controlBarLayoutWidth(double offered)
{
    return std::max(offered, kBarMinimumWidth);
}

double controlBarScale(double offered)
{
    // Pairs with controlBarLayoutWidth(): an offer of 360 is laid out at 720 and scaled by 0.5,
    // which fills 360 again.
    return offered < kBarMinimumWidth ? std::max(0.0, offered) / kBarMinimumWidth : 1.0;
}

}  // namespace tovik
