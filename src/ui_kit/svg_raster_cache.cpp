/*
 * Turns SVG text into square images and keeps them in one shared cache, each costing its size in
 * bytes.
 */
#include "ui_kit/svg_raster_cache.h"

#include <QMutexLocker>
#include <QPainter>
#include <QSvgRenderer>

namespace tovik {

QImage renderSvg(const QString &document, int pixelSize)
{
    if (pixelSize <= 0)
        return {};
    QSvgRenderer renderer(document.toUtf8());
    if (!renderer.isValid())
        return {};
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, pixelSize, pixelSize));
    return image;
}

SvgRasterCache &SvgRasterCache::instance()
{
    static SvgRasterCache cache;
    return cache;
}

SvgRasterCache::SvgRasterCache(qsizetype maxBytes) : m_images(maxBytes) {}

QImage SvgRasterCache::image(const QString &document, int pixelSize)
{
    const Key key{document, pixelSize};
    // Held while rendering too, so two threads wanting the same picture do not both draw it.
    QMutexLocker lock(&m_mutex);
    if (const QImage *cached = m_images.object(key))
        return *cached;
    QImage image = renderSvg(document, pixelSize);
    // QCache owns the copy and deletes it at once if it exceeds the whole limit, so the local
    // image is returned. Failures are not stored.
    if (!image.isNull())
        m_images.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

}  // namespace tovik
