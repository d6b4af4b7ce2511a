#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <variant>

class QPainter;

namespace tovik {

// Flags drawn as simplified pictures.
enum class DrawnFlag {
    UnitedStates,
    UnitedKingdom,
    Mexico,
    Spain,
    Brazil,
    Portugal,
    Albania,
    Kosovo,
    Egypt,
    SaudiArabia,
    Turkey,
    Malaysia,
    SouthKorea,
    Serbia,
    Croatia,
    BosniaHerzegovina,
    Israel,
};

// Equal bands, top to bottom or left to right.
struct StripedFlagPainter {
    QList<QRgb> colors;
    bool vertical = false;

    void paint(QPainter &painter, const QRectF &rect) const;
    bool operator==(const StripedFlagPainter &) const = default;
};

using FlagPicture = std::variant<DrawnFlag, StripedFlagPainter>;

// The flags of an interface language: two for a language of several large
// countries, none for a code without a flag.
QList<FlagPicture> flagsForLanguage(const QString &code);
void paintFlag(QPainter &painter, const FlagPicture &flag, const QRectF &rect);

// A white-filled five-pointed star: ten corners alternating between the outer
// radius and 0.42 of it, the first outer corner straight up.
QPainterPath fivePointedStar(QPointF centre, qreal outerRadius);

// The size of one box of a badge of size `s` holding `flagCount` flags, and
// the space between two boxes.
QSizeF flagBoxSize(int flagCount, qreal s);
inline constexpr qreal kFlagBoxGap = 4;

// One box of a badge: dark ground, the flag clipped to the rounded shape, outline.
void paintFlagBox(QPainter &painter, const QRectF &rect, const FlagPicture *flag);

}  // namespace tovik
