/*
 * Paints an SVG document as a centred square picture, taking the raster from the shared
 * SvgRasterCache. The ambient colour is read again when IconTheme signals a change, when the item
 * gets another parent or scene, and when the component is complete. paint() puts that colour into
 * the document text, so a themed document gets a cache entry per colour.
 */
#include "ui_kit/svg_icon.h"

#include "ui_kit/icon_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/svg_raster_cache.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

namespace tovik {

SvgIcon::SvgIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
    connect(&IconTheme::changes(), &IconTheme::colorChanged, this, &SvgIcon::updateAmbientColor);
}

void SvgIcon::setSvg(const QString &svg)
{
    if (svg == m_svg)
        return;
    m_svg = svg;
    update();
    emit svgChanged();
}

void SvgIcon::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    setImplicitSize(size, size);
    emit sizeChanged();
}

void SvgIcon::setMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    update();
    emit mirroredChanged();
}

QString SvgIcon::resolvedSvg() const
{
    return resolveAmbientColor(m_svg, m_ambient);
}

void SvgIcon::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The raster is made in device pixels, rounded up: a side of 24 at a ratio of 1.3 is 31.2 and
    // asks for 32.
    const QImage image = SvgRasterCache::instance().image(resolvedSvg(), int(std::ceil(side * ratio)));
    if (image.isNull())
        return;
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_mirrored) {
        // Moving the origin to the right edge and then flipping x maps x to width - x, so the
        // centred square stays in place.
        painter->translate(width(), 0);
        painter->scale(-1, 1);
    }
    painter->drawImage(square, image);
}

void SvgIcon::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        updateAmbientColor();
}

void SvgIcon::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    updateAmbientColor();
}

void SvgIcon::updateAmbientColor()
{
    const QColor ambient = IconTheme::ambientColor(this);
    if (ambient == m_ambient)
        return;
    m_ambient = ambient;
    update();
    emit ambientColorChanged();
}

}  // namespace tovik
