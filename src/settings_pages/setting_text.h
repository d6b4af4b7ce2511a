#pragma once

#include <QString>
#include <QVariant>

namespace tovik {

// Settings choices carry text values: a whole number as its decimal text, a
// real number as its shortest text with a fraction ("1.0", "0.75"), the clock
// flag as "24" or "12", text as itself.
QString settingChoiceText(const QString &key, const QVariant &value);
// The stored value of a picked text; invalid when the text does not fit the
// key's type (nothing is stored then).
QVariant settingFromChoiceText(const QString &key, const QString &text);
QString shortestRealText(double value);

// The layout rules of the kit and the hub.
int choiceColumns(double width, int requested);
int cardGridColumns(double width);
double hubSideInset(double pageWidth);
int hubColumns(double gridWidth);
double hubTileWidth(double gridWidth);

}  // namespace tovik
