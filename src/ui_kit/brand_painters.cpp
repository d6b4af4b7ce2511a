/*
 * Draws the brand marks and the page background with a plain QPainter, in shares of the area so
 * that they fit any size. The painters save and restore the caller's painter state. The background
 * is built in layers whose order matters: base, glows, grain, vignette. The only things kept
 * between calls are the grain texture and the gear's easing curve, each made on first use and
 * constant from then on.
 */
#include "ui_kit/brand_painters.h"

#include "ui_kit/brand_colors.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace tovik {

namespace {

QColor withAlpha(QRgb rgb, int alpha)
{
    // fromRgb() ignores the alpha in the constant, which is zero for the glow colours; the given
    // alpha takes its place.
    QColor color = QColor::fromRgb(rgb);
    color.setAlpha(alpha);
    return color;
}

// A circular gradient placed by an alignment in the box (-1..1 on each axis)
// with a radius measured in the box's shorter side.
QRadialGradient alignedRadial(const QRectF &box, QPointF alignment, double radius)
{
    const QPointF centre(box.center().x() + alignment.x() * box.width() / 2,
                         box.center().y() + alignment.y() * box.height() / 2);
    return QRadialGradient(centre, radius * std::min(box.width(), box.height()));
}

void setGoldStops(QGradient &gradient, double middleStop)
{
    gradient.setColorAt(0, QColor::fromRgba(brand::lightGold));
    gradient.setColorAt(middleStop, QColor::fromRgba(brand::gold));
    gradient.setColorAt(1, QColor::fromRgba(brand::darkGold));
}

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QImage makeGrainTexture()
{
    constexpr int side = 256;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture depends on the seed and on the order of the draws below, so adding, removing or
    // swapping one changes the whole grain.
    QRandomGenerator random(7);
    // One dot for every 7 pixels: 65536 / 7 rounds to 9362.
    const int dots = int(std::lround(side * side / 7.0));
    for (int i = 0; i < dots; ++i) {
        const double x = random.generateDouble() * side;
        const double y = random.generateDouble() * side;
        const bool dark = random.bounded(2) == 1;
        // Both branches draw one number. Dark dots get an alpha of 0.006 to 0.018, light ones
        // 0.006 to 0.014.
        const double alpha = dark ? random.generateDouble() * 0.012 + 0.006 : random.generateDouble() * 0.008 + 0.006;
        // The position is fractional, so antialiasing can spread a dot over four pixels and make
        // it fainter still.
        painter.fillRect(QRectF(x, y, 1, 1),
                         dark ? QColor::fromRgbF(0, 0, 0, alpha) : QColor::fromRgbF(1, 1, 1, alpha));
    }
    return image;
}

}  // namespace

void paintLogoTile(QPainter &painter, const QSizeF &area)
{
    const double d = std::min(area.width(), area.height());
    if (d <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // Centred, as 0.031 + 0.938 + 0.031 is 1.
    const QRectF tile(0.031 * d, 0.031 * d, 0.938 * d, 0.938 * d);
    QRadialGradient fill = alignedRadial(tile, {0, -0.1}, 0.78);
    setGoldStops(fill, 0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 0.25 * d, 0.25 * d);

    const double inset = 0.02 * d;
    // The pen is centred on this line. At d = 100 the rim lies 2 inside the tile and is 2.2 wide,
    // so it covers 0.9 to 3.1 from the edge. The corner radius shrinks by the same inset to stay
    // parallel to the tile's corner.
    const QRectF rim = tile.adjusted(inset, inset, -inset, -inset);
    QLinearGradient rimShade(rim.topLeft(), rim.bottomLeft());
    rimShade.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.45));
    rimShade.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.setPen(QPen(QBrush(rimShade), 0.022 * d));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rim, 0.25 * d - inset, 0.25 * d - inset);

    // The box of the triangle sits right of the middle, but its centre of mass is at about 0.51 d,
    // which makes the mark look centred.
    const QPointF play[] = {{0.406 * d, 0.3125 * d}, {0.719 * d, 0.5 * d}, {0.406 * d, 0.6875 * d}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(brand::playMark));
    painter.drawPolygon(play, 3);
    painter.restore();
}

void paintAvatarDisc(QPainter &painter, const QSizeF &area)
{
    const double d = std::min(area.width(), area.height());
    if (d <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(d / 2, d / 2);
    const double discRadius = 0.474 * d;
    const QPainterPath disc = circle(centre, discRadius);
    // Shoulders from a large low circle, cut by a smaller disc so that a gold ring 0.075 d wide
    // remains below them.
    const QPainterPath body = circle({d / 2, 0.83 * d}, 0.29 * d).intersected(circle(centre, 0.399 * d));
    // The head ends at 0.495 d and the shoulders start at 0.54 d, leaving a thin gold gap between
    // them.
    const QPainterPath person = circle({d / 2, 0.36 * d}, 0.135 * d).united(body);

    const QRectF discBox(centre.x() - discRadius, centre.y() - discRadius, 2 * discRadius, 2 * discRadius);
    QRadialGradient fill = alignedRadial(discBox, {0, -0.3}, 0.85);
    setGoldStops(fill, 0.62);
    // The person is a hole, so whatever was painted beneath shows through.
    painter.fillPath(disc.subtracted(person), fill);

    // With a pen 0.018 d wide, the outer edge of the highlight stays 0.003 d inside the disc.
    const double highlightRadius = discRadius - 0.012 * d;
    const QRectF highlightBox(centre.x() - highlightRadius, centre.y() - highlightRadius, 2 * highlightRadius,
                              2 * highlightRadius);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.34), 0.018 * d, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // From the leftmost point, half a turn clockwise over the top.
    painter.drawArc(highlightBox, 180 * 16, -180 * 16);
    painter.restore();
}

const QImage &grainTexture()
{
    // A local static is initialised once even when several threads ask together, which matters as
    // the background is painted on a worker.
    static const QImage texture = makeGrainTexture();
    return texture;
}

void paintGrain(QPainter &painter, const QSizeF &area)
{
    painter.save();
    // An origin left by the caller would shift the tiles.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(QRectF(QPointF(0, 0), area), QBrush(grainTexture()));
    painter.restore();
}

void paintAppBackground(QPainter &painter, const QSizeF &area, BackgroundTone::Value tone)
{
    const QRectF box(QPointF(0, 0), area);
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, QColor::fromRgba(brand::pageBase));

    if (tone != BackgroundTone::Flat) {
        // In a box of 800 x 600 the centre is at (400, 570) and the radius is 900, so this glow
        // rises from the bottom edge.
        QRadialGradient bottom = alignedRadial(box, {0, 0.9}, 1.5);
        bottom.setColorAt(0, withAlpha(brand::glowGold, 26));
        bottom.setColorAt(0.45, withAlpha(brand::glowGold, 13));
        bottom.setColorAt(1, Qt::transparent);
        painter.fillRect(box, bottom);

        QRadialGradient corner = alignedRadial(box, {-0.95, -0.9}, 1.1);
        corner.setColorAt(0, withAlpha(brand::glowBrown, 46));
        corner.setColorAt(0.4, withAlpha(brand::glowBrown, 15));
        corner.setColorAt(1, Qt::transparent);
        painter.fillRect(box, corner);
    }

    // After the glows and before the vignette, so the edges darken the grain too.
    paintGrain(painter, area);

    QRadialGradient vignette = alignedRadial(box, {0, 0}, 1.1);
    // Clear up to 0.55 of the radius. At 800 x 600 the radius is 660, so darkening starts 363 from
    // the centre and reaches an alpha of about 51 in the corners, 500 away.
    vignette.setColorAt(0.55, Qt::transparent);
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    painter.fillRect(box, vignette);
    painter.restore();
}

WordmarkMetrics wordmarkMetrics(double size)
{
    // All linear in the size, so the ratios hold at any size; the wordmark's layout font takes its
    // letter spacing from size 1 on that ground.
    return {size, 0.34 * size, 0.42 * size, 0.09 * size};
}

double settingsGearTurn(double animation)
{
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        // The curve starts at (0, 0) by itself. Its midpoint is (0.2975, 0.875): after 30% of the
        // animation the gear has turned about 315 degrees.
        bezier.addCubicBezierSegment({0.16, 1}, {0.3, 1}, {1, 1});
        return bezier;
    }();
    // Values outside 0 to 1 hold the gear at its start or end.
    return curve.valueForProgress(std::clamp(animation, 0.0, 1.0));
}

}  // namespace tovik
