#pragma once

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqml.h>

class QPainter;
class QRectF;

namespace tovik {

namespace BackgroundTone {
Q_NAMESPACE
QML_ELEMENT
// Plain and Settings look the same; Flat has no glows.
enum Value { Flat, Plain, Settings };
Q_ENUM_NS(Value)
}  // namespace BackgroundTone

// The painters of the brand marks. Each mark is drawn in the square of the
// shorter side of `area`, from its top-left corner.
void paintLogoTile(QPainter &painter, const QSizeF &area);
void paintAvatarDisc(QPainter &painter, const QSizeF &area);

// Base colour, glows unless flat, grain and vignette over the whole area.
void paintAppBackground(QPainter &painter, const QSizeF &area, BackgroundTone::Value tone);
// The grain texture repeated over the area from its top-left corner, unscaled.
void paintGrain(QPainter &painter, const QSizeF &area);
// 256 x 256 px of faint dots from a generator seeded with 7: the same picture
// in every run. Made the first time it is asked for, kept until the end.
const QImage &grainTexture();

// The wordmark scales as a whole with its size.
struct WordmarkMetrics {
    double glyphSize;
    double gap;
    double fontPixelSize;
    double letterSpacing;
};
WordmarkMetrics wordmarkMetrics(double size);

// The settings gear's turn (1.0 is a full turn) for the dock's animation value:
// fast at first, settling slowly.
double settingsGearTurn(double animation);

}  // namespace tovik
