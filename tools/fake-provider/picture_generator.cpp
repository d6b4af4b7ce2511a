/*
 * Draws small PNG pictures on request and answers the addresses that name them. The path is split
 * into a kind and a number; the kind selects the size, and both together seed the random draws for
 * colours and shapes. Nothing is stored between requests: a repeated address is drawn again from
 * the same seed.
 */
#include "picture_generator.h"

#include "random.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <charconv>

namespace tovik::fake {

namespace {

// The switch has no default, so compilers can warn when a new shape lacks a size. The empty size
// at the end is reached only by a value outside the enum.
QSize sizeOf(PictureShape shape)
{
    switch (shape) {
    case PictureShape::logo:
        return {128, 128};
    case PictureShape::poster:
        return {180, 270};
    case PictureShape::backdrop:
        return {320, 180};
    }
    return {};
}

// FNV-1a: a fixed hash, so the pictures stay the same from one build to the next.
uint64_t hashOf(const std::string &text)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    // The cast to uint8_t keeps bytes above 127 from being sign-extended, which would flip the
    // upper bits of the hash where char is signed.
    for (const char c : text)
        hash = (hash ^ uint8_t(c)) * 0x100000001b3ull;
    return hash;
}

// Saturation starts at 120 of 255, so the hues stay apart and do not fade to grey.
QColor colourFrom(Random &random, int lightness)
{
    return QColor::fromHsl(random.below(360), 120 + random.below(100), lightness);
}

// Flat areas and a few shapes: distinct per id, and a few KB once compressed.
void draw(QPainter &painter, const QSize &size, Random &random)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(), size), colourFrom(random, 60 + random.below(40)));
    painter.setPen(Qt::NoPen);
    const int w = size.width(), h = size.height();
    painter.setBrush(colourFrom(random, 110 + random.below(40)));
    // The height is what remains below the band's top, so rounding leaves no gap: for a height of
    // 128 the band starts at 85 and is 43 high.
    painter.drawRect(0, h * 2 / 3, w, h - h * 2 / 3);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(colourFrom(random, 140 + random.below(80)));
        // The size follows the shorter side and stays well below it, which keeps `w - d` and `h -
        // d` positive. For a 128 pixel logo the base is 25 and the bound of the draw is 42.
        const int d = std::min(w, h) / 5 + random.below(std::min(w, h) / 3);
        const QRect box(random.below(w - d), random.below(h - d), d, d);
        if (random.chance(50))
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box, d / 6, d / 6);
    }
    // A dark mountain line, painted last so that it covers the shapes. y grows downwards, so the
    // peaks have the smaller factors. The division by 100.0 must stay floating point, as an
    // integer division would flatten the variation to 0.
    QPainterPath ridge(QPointF(0, h * 0.8));
    ridge.lineTo(w * 0.3, h * (0.45 + random.below(20) / 100.0));
    ridge.lineTo(w * 0.6, h * 0.7);
    ridge.lineTo(w * 0.8, h * (0.5 + random.below(20) / 100.0));
    ridge.lineTo(w, h * 0.75);
    ridge.lineTo(w, h);
    ridge.lineTo(0, h);
    painter.setBrush(colourFrom(random, 40));
    painter.drawPath(ridge);
}

}  // namespace

std::optional<PictureShape> pictureShapeOf(const std::string &kind)
{
    if (kind == "live")
        return PictureShape::logo;
    if (kind == "movie" || kind == "series" || kind == "season")
        return PictureShape::poster;
    if (kind == "backdrop" || kind == "episode")
        return PictureShape::backdrop;
    return std::nullopt;
}

std::string generatePicture(PictureShape shape, const std::string &kind, uint64_t id)
{
    const QSize size = sizeOf(shape);
    QImage image(size, QImage::Format_RGB32);
    // The kind is part of the seed, so film 7 and series 7 look different although both are
    // posters.
    Random random{hashOf(kind), id};
    {
        // The block ends the painter before the image is saved; painting must be finished by then.
        // The new image has undefined pixels until draw fills the whole area.
        QPainter painter(&image);
        draw(painter, size, random);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

Answer pictureAnswer(const std::string &path)
{
    static const std::string kPrefix = "/images/";
    if (path.compare(0, kPrefix.size(), kPrefix) != 0)
        return Answer::notFound();
    const size_t slash = path.find('/', kPrefix.size());
    const size_t dot = path.rfind('.');
    // Refuses an empty number such as "/images/movie/.jpg", where the dot follows the slash
    // directly, and a last dot that stands before the slash.
    if (slash == std::string::npos || dot == std::string::npos || dot <= slash + 1)
        return Answer::notFound();
    const std::string kind = path.substr(kPrefix.size(), slash - kPrefix.size());
    const std::optional<PictureShape> shape = pictureShapeOf(kind);
    uint64_t id = 0;
    const char *first = path.data() + slash + 1, *last = path.data() + dot;
    // For "/images/movie/12.jpg" the range is "12". The number must fill it completely, so "12a",
    // "-1", a further folder or a value beyond 64 bits gives not found.
    const auto [end, error] = std::from_chars(first, last, id);
    if (!shape || error != std::errc() || end != last)
        return Answer::notFound();
    return Answer::text(200, generatePicture(*shape, kind, id), "image/png");
}

}  // namespace tovik::fake
