/*
 * Draws soft box shadows and blurs images on the CPU. Three box blurs, each run along the rows and
 * then the columns, stand in for a gaussian at a cost per pixel that does not grow with the
 * radius. boxShadowSource() writes a shadow's measures into an image URL and boxShadowFromId()
 * reads them back from its id part, so the order and number of fields must match in both.
 */
#include "ui_kit/blur.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tovik {

namespace {

// Box sizes whose three passes approximate a gaussian of `sigma`.
std::array<int, 3> boxRadii(double sigma)
{
    // Picks two neighbouring odd sizes and mixes them so that the passes together come close to
    // the wanted spread. For a sigma of 2 the ideal is 4.12, the sizes are 3 and 5, and m is 2,
    // which gives radii 1, 1 and 2.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    // An odd size has a middle pixel, so the blur does not shift the image.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass over `count` pixels `stride` apart, each pixel four channels.
void boxPass(const quint8 *source, quint8 *target, int count, int stride, int radius)
{
    // The copy is still needed: the caller alternates between two buffers and reads the result
    // from the target.
    if (radius <= 0) {
        for (int i = 0; i < count; ++i)
            std::copy_n(source + i * stride, 4, target + i * stride);
        return;
    }
    // The sum is divided by the full window even at the edges, so pixels beyond them count as
    // transparent and the border fades.
    const int window = 2 * radius + 1;
    for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < count)
                sum += source[i * stride + channel];
        }
        for (int i = 0; i < count; ++i) {
            target[i * stride + channel] = quint8(sum / window);
            // The window slides by dropping one pixel and adding one. The dropped pixel is read
            // after its target was written, so source and target must not be the same buffer.
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
                sum -= source[out * stride + channel];
            if (in < count)
                sum += source[in * stride + channel];
        }
    }
}

}  // namespace

double blurSigma(double blurRadius)
{
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

int blurExtent(double blurRadius)
{
    // Three sigmas of room on each side hold the blur's reach: a blur radius of 10 has sigma 6.27
    // and extent 19, while its box radii 5, 6 and 6 spread 17 pixels.
    return int(std::ceil(3 * blurSigma(blurRadius)));
}

void blurImage(QImage &image, double blurRadius)
{
    if (blurRadius <= 0 || image.isNull())
        return;
    // Fixes four bytes per pixel, as boxPass() expects. Premultiplied channels can be averaged one
    // by one without transparent pixels tinting the result.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    const int rowStride = int(image.bytesPerLine());
    QImage scratch(image.size(), image.format());
    // Rows go from the image to the scratch and columns back again, so each round ends with its
    // result in the image. Both have the same size and format, so one row stride serves for both.
    for (int radius : boxRadii(blurSigma(blurRadius))) {
        for (int y = 0; y < height; ++y)
            boxPass(image.constScanLine(y), scratch.scanLine(y), width, 4, radius);
        for (int x = 0; x < width; ++x)
            boxPass(scratch.constBits() + x * 4, image.bits() + x * 4, height, rowStride, radius);
    }
}

QImage boxShadowImage(QSize size, double radius, double blur, const QColor &color)
{
    if (size.isEmpty())
        return QImage();
    const int extent = blurExtent(blur);
    QImage image(size + QSize(2 * extent, 2 * extent), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the blur replaces and writes the image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(extent, extent, size.width(), size.height()), radius, radius);
    }
    blurImage(image, blur);
    return image;
}

// The colour is written as eight hex digits with alpha first and leading zeros kept:
// half-transparent black is 80000000.
QString boxShadowSource(QSize size, double radius, double blur, const QColor &color)
{
    return QStringLiteral("image://shadow/%1/%2/%3/%4/%5")
        .arg(size.width())
        .arg(size.height())
        .arg(radius)
        .arg(blur)
        .arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

QImage boxShadowFromId(const QString &id)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() != 5)
        return QImage();
    // A number that cannot be read becomes 0, which makes the size empty, and boxShadowImage()
    // then returns a null image.
    const QSize size(parts[0].toInt(), parts[1].toInt());
    // Shadows of absurd sizes come from a broken binding; do not allocate them.
    if (size.width() > 4096 || size.height() > 4096)
        return QImage();
    // An unreadable colour falls back to fully transparent. The blur is capped at 128, which
    // limits the added margin to 224 pixels a side.
    bool ok = false;
    const QRgb rgba = parts[4].toUInt(&ok, 16);
    return boxShadowImage(size, parts[2].toDouble(), std::clamp(parts[3].toDouble(), 0.0, 128.0),
                          QColor::fromRgba(ok ? rgba : 0));
}

}  // namespace tovik
