#pragma once

#include <QString>
#include <QtGlobal>

namespace tovik {

// The formulas of the on-screen controls. Times are whole milliseconds,
// widths logical pixels, fractions 0..1.

// m:ss below an hour, h:mm:ss from one hour on (all parts truncated).
QString formatPlayTime(qint64 milliseconds);

// The played fraction of the seek bar: 0 while the duration is 0.
double playedFraction(qint64 positionMs, qint64 durationMs);
// The time at a fraction of the duration, rounded to whole milliseconds.
qint64 timeAtFraction(double fraction, qint64 durationMs);
// The fraction under the pointer at x on a bar of width w.
double fractionAt(double x, double width);
// The left edge of the 14 px seek thumb and of the 72 px time bubble.
double seekThumbLeft(double fraction, double width);
double seekBubbleLeft(double fraction, double width);

// The volume slider's value under the pointer, and the left edge of its 13 px knob.
double volumeFractionAt(double x, double width);
double volumeKnobLeft(double fraction, double width);
// The icon name of the volume button: muted, volumeLow or volumeHigh.
QString volumeIconName(double volume);
// What the volume button reports: silence, or always 100 when muted.
double volumeAfterMuteButton(double volume);

// The control bar is laid out at least 720 px wide and scaled down to fit.
double controlBarLayoutWidth(double offered);
double controlBarScale(double offered);

}  // namespace tovik
