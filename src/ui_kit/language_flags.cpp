/*
 * Turns a language code into flag pictures and paints them with QPainter from plain shapes.
 * Pictures come from flagsForLanguage and box sizes from flagBoxSize; paintFlagBox lays a dark
 * ground, clips to the rounded shape and calls paintFlag, which runs either the band painter or,
 * through paintDrawn, one function per country. Positions are fractions of the target rectangle,
 * so a picture scales with its box. The country functions change pen and brush freely and some
 * reach slightly past the rectangle: paintFlag restores the painter's state, and the clip set by
 * paintFlagBox cuts the excess.
 */
#include "ui_kit/language_flags.h"

#include <QHash>
#include <QPainter>
#include <QtMath>

namespace tovik {

namespace {

// Colours here are written as 0xRRGGBB with no alpha byte. fromRgb ignores alpha and gives an
// opaque colour, where fromRgba would make them fully transparent.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

void fill(QPainter &p, const QRectF &r, QRgb color)
{
    p.fillRect(r, rgb(color));
}

// Leaves its own brush and no pen on the painter, so a caller that strokes or fills afterwards has
// to set both again.
void disc(QPainter &p, QPointF centre, qreal radius, QRgb color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(color));
    p.drawEllipse(centre, radius, radius);
}

QPainterPath discPath(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A disc with a smaller disc cut out of it, `shift` towards the fly.
void crescent(QPainter &p, QPointF centre, qreal radius, qreal cutRatio, qreal shift, QRgb color)
{
    // The cut leaves an open crescent only if shift + radius * cutRatio is more than radius;
    // otherwise the hole lies inside the disc and a closed ring remains. Turkey passes 0.34 and
    // 0.82 of the radius, which add up to 1.16.
    const QPainterPath shape =
        discPath(centre, radius).subtracted(discPath(centre + QPointF(shift, 0), radius * cutRatio));
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(color));
    p.drawPath(shape);
}

void star(QPainter &p, QPointF centre, qreal radius, QRgb color = 0xFFFFFF)
{
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(color));
    p.drawPath(fivePointedStar(centre, radius));
}

// Paints stripes 0, 2, 4 and so on and leaves the others to the ground, which the caller must fill
// first. Both 13 and 14 stripes give seven coloured ones; with 14 the bottom stripe stays ground.
// Each stripe is half a unit longer than its share.
void stripesOf(QPainter &p, const QRectF &r, int count, QRgb color)
{
    const qreal band = r.height() / count;
    for (int i = 0; i < count; i += 2)
        fill(p, QRectF(r.left(), r.top() + i * band, r.width(), band + 0.5), color);
}

void unitedStates(QPainter &p, const QRectF &r)
{
    fill(p, r, 0xFFFFFF);
    stripesOf(p, r, 13, 0xB22234);
    // Seven of the thirteen stripes high, so the canton ends exactly where the fourth red stripe
    // does. It is filled after the stripes to cover them.
    const QRectF canton(r.topLeft(), QSizeF(0.4 * r.width(), 7 * r.height() / 13));
    fill(p, canton, 0x3C3B6E);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Dots instead of stars, each in the middle of its cell of a 5 by 4 grid: the columns
            // lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the canton's width.
            disc(p,
                 QPointF(canton.left() + canton.width() * (column + 0.5) / 5,
                         canton.top() + canton.height() * (row + 0.5) / 4),
                 0.055 * canton.height(), 0xFFFFFF);
        }
    }
}

void unitedKingdom(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    fill(p, r, 0x012169);
    p.save();
    // The ends of the thick diagonals stick out at the corners of r. Intersecting keeps the
    // rounded clip of paintFlagBox in force; replacing it would let the diagonals paint over the
    // rounded corners.
    p.setClipRect(r, Qt::IntersectClip);
    // White goes first and the narrower red on top of it, which leaves a white edge of (0.24 -
    // 0.11) / 2 = 0.065 of the height on each side.
    for (auto [color, width] : {std::pair{0xFFFFFFu, 0.24}, std::pair{0xC8102Eu, 0.11}}) {
        p.setPen(QPen(rgb(color), width * h, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
    }
    p.restore();
    // The upright cross comes after both diagonals so that it covers their crossing. Its white
    // edge is (0.36 - 0.2) / 2 = 0.08 of the height on each side.
    for (auto [color, width] : {std::pair{0xFFFFFFu, 0.36}, std::pair{0xC8102Eu, 0.2}}) {
        fill(p, QRectF(r.left(), r.center().y() - width * h / 2, r.width(), width * h), color);
        fill(p, QRectF(r.center().x() - width * h / 2, r.top(), width * h, h), color);
    }
}

void mexico(QPainter &p, const QRectF &r)
{
    StripedFlagPainter{{0x006847, 0xFFFFFF, 0xCE1126}, true}.paint(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x7A5B2E));
    // The last two arguments are half axes, so the emblem is 0.26 of the height wide and 0.34
    // high.
    p.drawEllipse(r.center(), 0.13 * r.height(), 0.17 * r.height());
}

void spain(QPainter &p, const QRectF &r)
{
    fill(p, r, 0xAA151B);
    // The middle half over a red ground gives bands in the proportion 1 : 2 : 1.
    fill(p, QRectF(r.left(), r.top() + r.height() / 4, r.width(), r.height() / 2), 0xF1BF00);
}

void brazil(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    fill(p, r, 0x009C3B);
    const QPointF o = r.topLeft();
    // The corners keep a tenth of the width or height from the edges, so the rhombus follows the
    // shape of r.
    const QPolygonF rhombus{o + QPointF(w / 2, 0.1 * h), o + QPointF(0.9 * w, h / 2), o + QPointF(w / 2, 0.9 * h),
                            o + QPointF(0.1 * w, h / 2)};
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xFFDF00));
    p.drawPolygon(rhombus);
    disc(p, r.center(), 0.22 * h, 0x002776);
}

void portugal(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    fill(p, QRectF(r.left(), r.top(), 0.4 * r.width(), h), 0x006600);
    fill(p, QRectF(r.left() + 0.4 * r.width(), r.top(), 0.6 * r.width(), h), 0xFF0000);
    const QPointF centre(r.left() + 0.4 * r.width(), r.center().y());
    // The pen is centred on the circle, so the ring runs from 0.195 to 0.285 of the height. That
    // leaves a gap around the white disc, which ends at 0.11.
    p.setPen(QPen(rgb(0xFFE900), 0.09 * h));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 0.24 * h, 0.24 * h);
    disc(p, centre, 0.11 * h, 0xFFFFFF);
    disc(p, centre, 0.06 * h, 0x003399);
}

// Black double-headed eagle: body, two spread wings and two heads turned outwards.
void albania(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    fill(p, r, 0xE41E20);
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c + QPointF(0, 0.06 * h), 0.08 * h, 0.2 * h);
    // Multiplying each x offset by side mirrors the wing and the head; the y offsets stay the
    // same. The inner corners of the wings lie within the body, so the parts join into one figure.
    for (int side : {-1, 1}) {
        const QPolygonF wing{c + QPointF(side * 0.05 * h, -0.08 * h), c + QPointF(side * 0.38 * h, -0.3 * h),
                             c + QPointF(side * 0.34 * h, 0.02 * h), c + QPointF(side * 0.06 * h, 0.14 * h)};
        p.drawPolygon(wing);
        p.drawEllipse(c + QPointF(side * 0.1 * h, -0.26 * h), 0.06 * h, 0.06 * h);
    }
    p.drawPolygon(
        QPolygonF{c + QPointF(-0.07 * h, 0.22 * h), c + QPointF(0.07 * h, 0.22 * h), c + QPointF(0, 0.36 * h)});
}

void kosovo(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    fill(p, r, 0x244AA5);
    // The outline sits below the middle to leave room for the arc of stars above it.
    const QPointF c(r.left() + w / 2, r.top() + 0.64 * h);
    // Ten corners, a rough outline of the country.
    static const QPointF shape[] = {{-0.1, -0.22}, {0.06, -0.24}, {0.16, -0.12}, {0.2, 0.0},   {0.12, 0.12},
                                    {0.14, 0.22},  {0.0, 0.2},    {-0.12, 0.16}, {-0.2, 0.04}, {-0.16, -0.1}};
    QPolygonF outline;
    // Both coordinates are scaled by the height, x by a further 1.2, so the outline keeps its
    // proportions whatever the width of r: it reaches 0.2 * 1.2 = 0.24 of the height to either
    // side.
    for (const QPointF &corner : shape)
        outline << c + QPointF(corner.x() * h * 1.2, corner.y() * h);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xD0A650));
    p.drawPolygon(outline);
    for (int i = 0; i < 6; ++i) {
        // Six stars from 150 down to 30 degrees in steps of 24, even about the vertical. The sine
        // is subtracted because y grows downwards. Width and height scale separately, so the arc
        // is part of an ellipse: the outer stars lie at 0.5 - 0.18 = 0.32 of the height.
        const qreal angle = qDegreesToRadians(150.0 - i * 24.0);
        star(p, QPointF(r.left() + w / 2 + std::cos(angle) * 0.36 * w, r.top() + 0.5 * h - std::sin(angle) * 0.36 * h),
             0.075 * h);
    }
}

void egypt(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    StripedFlagPainter{{0xCE1126, 0xFFFFFF, 0x000000}, false}.paint(p, r);
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xC09300));
    p.drawRect(QRectF(c.x() - 0.05 * h, c.y() - 0.13 * h, 0.1 * h, 0.26 * h));
    p.drawPolygon(QPolygonF{c + QPointF(-0.16 * h, -0.1 * h), c + QPointF(0.16 * h, -0.1 * h),
                            c + QPointF(0.1 * h, 0.1 * h), c + QPointF(-0.1 * h, 0.1 * h)});
}

void saudiArabia(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    fill(p, r, 0x165D31);
    p.setPen(QPen(Qt::white, 0.05 * h, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath fills as well as strokes, and an open path is filled as if closed; without this a
    // leftover brush would fill the waves.
    p.setBrush(Qt::NoBrush);
    QPainterPath script;
    script.moveTo(r.left() + 0.22 * w, r.top() + 0.42 * h);
    // Six waves, each a tenth of the width long and starting where the last one ended, from 0.22
    // to 0.82 of the width. A quadratic curve goes only halfway to its control point, so the humps
    // peak at 0.32 of the height and the dips at 0.46.
    for (int i = 0; i < 6; ++i) {
        const qreal x = r.left() + (0.22 + 0.1 * i) * w;
        script.quadTo(x + 0.025 * w, r.top() + 0.22 * h, x + 0.05 * w, r.top() + 0.42 * h);
        script.quadTo(x + 0.075 * w, r.top() + 0.5 * h, x + 0.1 * w, r.top() + 0.42 * h);
    }
    p.drawPath(script);
    p.drawLine(QPointF(r.left() + 0.22 * w, r.top() + 0.7 * h), QPointF(r.left() + 0.76 * w, r.top() + 0.7 * h));
    p.drawLine(QPointF(r.left() + 0.7 * w, r.top() + 0.62 * h), QPointF(r.left() + 0.7 * w, r.top() + 0.78 * h));
}

void turkey(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    fill(p, r, 0xE30A17);
    // The crescent and the star are both sized from this radius; changing it keeps their
    // proportions but not the distance between them, which follows the width.
    const qreal radius = 0.26 * h;
    crescent(p, QPointF(r.left() + 0.38 * r.width(), r.center().y()), radius, 0.82, 0.34 * radius, 0xFFFFFF);
    star(p, QPointF(r.left() + 0.62 * r.width(), r.center().y()), 0.62 * radius);
}

void malaysia(QPainter &p, const QRectF &r)
{
    fill(p, r, 0xFFFFFF);
    stripesOf(p, r, 14, 0xCC0001);
    // Eight of the fourteen stripes high, so its lower edge falls on a stripe boundary.
    const QRectF canton(r.topLeft(), QSizeF(0.5 * r.width(), 8 * r.height() / 14));
    fill(p, canton, 0x010066);
    const qreal radius = 0.3 * canton.height();
    const qreal y = canton.top() + 0.52 * canton.height();
    crescent(p, QPointF(canton.left() + 0.42 * canton.width(), y), radius, 0.84, 0.38 * radius, 0xFFCC00);
    disc(p, QPointF(canton.left() + 0.72 * canton.width(), y), radius / 2, 0xFFCC00);
}

void southKorea(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    fill(p, r, 0xFFFFFF);
    const QPointF c = r.center();
    const qreal radius = 0.28 * h;
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xCD2E3A));
    // drawPie counts in sixteenths of a degree, anticlockwise from three o'clock, so this is the
    // upper half and the next pie the lower one.
    p.drawPie(box, 0, 180 * 16);
    p.setBrush(rgb(0x0047A0));
    p.drawPie(box, 180 * 16, 180 * 16);
    // Two discs of half the radius bend the straight border into an S: red dips into the lower
    // half on the left, blue rises into the upper half on the right. They must follow the pies,
    // which would cover them.
    disc(p, c - QPointF(radius / 2, 0), radius / 2, 0xCD2E3A);
    disc(p, c + QPointF(radius / 2, 0), radius / 2, 0x0047A0);
    for (int dx : {-1, 1}) {
        for (int dy : {-1, 1}) {
            // Each group of bars moves and turns the coordinate system. Without a save and restore
            // per corner the next group would start from the last one's position and angle.
            p.save();
            p.translate(c + QPointF(dx * 0.3 * w, dy * 0.3 * h));
            p.rotate(dx == dy ? -45 : 45);  // bars across the line to the centre
            // Bars are placed around the group's own centre: 0.045 of the height thick and 0.075
            // apart from middle to middle, which leaves gaps of 0.03.
            for (int bar = -1; bar <= 1; ++bar)
                p.fillRect(QRectF(-0.13 * h, bar * 0.075 * h - 0.0225 * h, 0.26 * h, 0.045 * h), Qt::black);
            p.restore();
        }
    }
}

void serbia(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    StripedFlagPainter{{0xC6363C, 0x0C4076, 0xFFFFFF}, false}.paint(p, r);
    const QPointF c(r.left() + 0.36 * r.width(), r.center().y());
    // Straight at the top and sides; the two curves meet in the point at 0.2 of the height below
    // the centre.
    QPainterPath shield;
    shield.moveTo(c + QPointF(-0.12 * h, -0.18 * h));
    shield.lineTo(c + QPointF(0.12 * h, -0.18 * h));
    shield.lineTo(c + QPointF(0.12 * h, 0.04 * h));
    shield.quadTo(c + QPointF(0.12 * h, 0.16 * h), c + QPointF(0, 0.2 * h));
    shield.quadTo(c + QPointF(-0.12 * h, 0.16 * h), c + QPointF(-0.12 * h, 0.04 * h));
    shield.closeSubpath();
    p.setPen(QPen(rgb(0xEDB92E), 0.04 * h));
    p.setBrush(rgb(0xC6363C));
    p.drawPath(shield);
}

void croatia(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    StripedFlagPainter{{0xFF0000, 0xFFFFFF, 0x171796}, false}.paint(p, r);
    const qreal side = 0.5 * h;
    const QRectF shield(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    fill(p, shield, 0xFFFFFF);
    const qreal cell = side / 5;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Only cells with an odd sum of row and column are filled, such as (0, 1) and (1, 0);
            // the rest show the white ground of the shield.
            if ((row + column) % 2 == 1)
                fill(p, QRectF(shield.left() + column * cell, shield.top() + row * cell, cell, cell), 0xFF0000);
        }
    }
    // Below a height of about 33 units, 0.03 of it would be thinner than one unit, so the outline
    // is held at one.
    p.setPen(QPen(rgb(0x171796), std::max<qreal>(1.0, 0.03 * h)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(shield);
}

void bosnia(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    fill(p, r, 0x002395);
    const QPointF o = r.topLeft();
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xFECB00));
    p.drawPolygon(QPolygonF{o + QPointF(0.265 * w, 0), o + QPointF(0.765 * w, 0), o + QPointF(0.765 * w, h)});
    // The row runs parallel to the triangle's slanted side, 0.09 of the width to its left: from
    // 0.175 at the top to 0.675 at the bottom, where that side goes from 0.265 to 0.765. The first
    // and last stars are centred on the edges of r, so half of each lies outside it.
    for (int j = 0; j < 9; ++j)
        star(p, o + QPointF((j + 2.8) * w / 16, j * h / 8), 0.12 * h);
}

void israel(QPainter &p, const QRectF &r)
{
    const qreal h = r.height();
    fill(p, r, 0xFFFFFF);
    fill(p, QRectF(r.left(), r.top() + 0.13 * h, r.width(), 0.13 * h), 0x0038B8);
    fill(p, QRectF(r.left(), r.top() + 0.74 * h, r.width(), 0.13 * h), 0x0038B8);
    p.setPen(QPen(rgb(0x0038B8), 0.045 * h));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // Two outlined triangles with corners 120 degrees apart; the one starting at -90 points up, as
    // y grows downwards, and the one at 90 points down.
    for (qreal start : {-90.0, 90.0}) {
        QPolygonF triangle;
        for (int i = 0; i < 3; ++i) {
            const qreal angle = qDegreesToRadians(start + i * 120.0);
            triangle << c + QPointF(std::cos(angle), std::sin(angle)) * 0.23 * h;
        }
        p.drawPolygon(triangle);
    }
}

// There is no default case, so a compiler can warn when a new DrawnFlag has no painter here.
void paintDrawn(QPainter &p, DrawnFlag flag, const QRectF &r)
{
    switch (flag) {
    case DrawnFlag::UnitedStates:
        return unitedStates(p, r);
    case DrawnFlag::UnitedKingdom:
        return unitedKingdom(p, r);
    case DrawnFlag::Mexico:
        return mexico(p, r);
    case DrawnFlag::Spain:
        return spain(p, r);
    case DrawnFlag::Brazil:
        return brazil(p, r);
    case DrawnFlag::Portugal:
        return portugal(p, r);
    case DrawnFlag::Albania:
        return albania(p, r);
    case DrawnFlag::Kosovo:
        return kosovo(p, r);
    case DrawnFlag::Egypt:
        return egypt(p, r);
    case DrawnFlag::SaudiArabia:
        return saudiArabia(p, r);
    case DrawnFlag::Turkey:
        return turkey(p, r);
    case DrawnFlag::Malaysia:
        return malaysia(p, r);
    case DrawnFlag::SouthKorea:
        return southKorea(p, r);
    case DrawnFlag::Serbia:
        return serbia(p, r);
    case DrawnFlag::Croatia:
        return croatia(p, r);
    case DrawnFlag::BosniaHerzegovina:
        return bosnia(p, r);
    case DrawnFlag::Israel:
        return israel(p, r);
    }
}

}  // namespace

// An empty colour list paints nothing. Later bands cover the extra half unit of the one before;
// the last band runs that far past rect.
void StripedFlagPainter::paint(QPainter &painter, const QRectF &rect) const
{
    const int n = int(colors.size());
    for (int i = 0; i < n; ++i) {
        // Each band a little longer than its share, so no seam shows between bands.
        const QRectF band = vertical
            ? QRectF(rect.left() + i * rect.width() / n, rect.top(), rect.width() / n + 0.5, rect.height())
            : QRectF(rect.left(), rect.top() + i * rect.height() / n, rect.width(), rect.height() / n + 0.5);
        painter.fillRect(band, rgb(colors[i]));
    }
}

// Codes are matched exactly, case included, so "en-US" finds nothing; an unknown code yields an
// empty list. The table is built on the first call and kept.
QList<FlagPicture> flagsForLanguage(const QString &code)
{
    using D = DrawnFlag;
    using S = StripedFlagPainter;
    static const QHash<QString, QList<FlagPicture>> table{
        {QStringLiteral("en"), {D::UnitedStates, D::UnitedKingdom}},
        {QStringLiteral("es"), {D::Mexico, D::Spain}},
        {QStringLiteral("pt"), {D::Brazil, D::Portugal}},
        {QStringLiteral("sq"), {D::Albania, D::Kosovo}},
        {QStringLiteral("ar"), {D::Egypt, D::SaudiArabia}},
        {QStringLiteral("de"), {S{{0x000000, 0xDD0000, 0xFFCE00}, false}}},
        {QStringLiteral("fr"), {S{{0x002395, 0xFFFFFF, 0xED2939}, true}}},
        {QStringLiteral("it"), {S{{0x008C45, 0xF4F5F0, 0xCD212A}, true}}},
        {QStringLiteral("ro"), {S{{0x002B7F, 0xFCD116, 0xCE1126}, true}}},
        {QStringLiteral("ru"), {S{{0xFFFFFF, 0x0039A6, 0xD52B1E}, false}}},
        {QStringLiteral("uk"), {S{{0x0057B7, 0xFFD700}, false}}},
        {QStringLiteral("id"), {S{{0xCE1126, 0xFFFFFF}, false}}},
        {QStringLiteral("hu"), {S{{0xCE2939, 0xFFFFFF, 0x477050}, false}}},
        {QStringLiteral("tr"), {D::Turkey}},
        {QStringLiteral("ms"), {D::Malaysia}},
        {QStringLiteral("ko"), {D::SouthKorea}},
        {QStringLiteral("sr"), {D::Serbia}},
        {QStringLiteral("hr"), {D::Croatia}},
        {QStringLiteral("bs"), {D::BosniaHerzegovina}},
        {QStringLiteral("he"), {D::Israel}},
    };
    return table.value(code);
}

void paintFlag(QPainter &painter, const FlagPicture &flag, const QRectF &rect)
{
    // The painter functions leave their pen, brush and render hints behind, so the caller's state
    // is saved around them.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto *drawn = std::get_if<DrawnFlag>(&flag))
        paintDrawn(painter, *drawn, rect);
    else
        std::get<StripedFlagPainter>(flag).paint(painter, rect);
    painter.restore();
}

QPainterPath fivePointedStar(QPointF centre, qreal outerRadius)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outerRadius : 0.42 * outerRadius;
        // Starts at -90 degrees, straight up, and goes clockwise on screen. With an outer radius
        // of 10, corner 0 is at (0, -10) and corner 1, on the inner radius of 4.2, at about (2.5,
        // -3.4) from the centre.
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

QSizeF flagBoxSize(int flagCount, qreal s)
{
    // Only a count of exactly two shrinks the box. With s = 50, each of two boxes is 36 by 24, and
    // with kFlagBoxGap the pair is 76 wide; a single box is 50 wide. Height is two thirds of
    // width.
    const qreal width = flagCount == 2 ? 0.72 * s : s;
    return QSizeF(width, width * 2 / 3);
}

void paintFlagBox(QPainter &painter, const QRectF &rect, const FlagPicture *flag)
{
    constexpr qreal radius = 3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter.fillPath(shape, QColor(0x1A, 0x1A, 0x1A));
    // Without a flag the dark ground and the outline still make an empty box.
    if (flag) {
        painter.setClipPath(shape);
        paintFlag(painter, *flag, rect);
        // The clip has to end before the outline is drawn, or it would also trim the outline's
        // outer edge.
        painter.setClipping(false);
    }
    painter.setPen(QPen(QColor(255, 255, 255, 51), 1));
    painter.setBrush(Qt::NoBrush);
    // Moving the edges in by half the pen's width puts the whole one-unit line inside rect.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

}  // namespace tovik
