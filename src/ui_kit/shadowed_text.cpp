/*
 * Lays out a short centred text and paints it over blurred copies of itself. Setters that change a
 * value, and a change of width, go through relayout(), which wraps the text, sets the implicit
 * height and asks for a repaint. paint() then uses the stored lines: it draws the glyphs into an
 * image, makes a tinted, blurred copy for each shadow and puts the glyphs on top. padding() is
 * taken into account in both steps, so wrapping and drawing use the same inner width.
 */
#include "ui_kit/shadowed_text.h"

#include "ui_kit/blur.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QTextLayout>
#include <cmath>

namespace tovik {

QStringList wrapAndElide(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return lines;
    // A newline counts as a space, so the text flows on and wraps by width.
    const QString oneLine = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(oneLine, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last allowed line is not taken from the layout: its start is noted and all the
        // remaining text is elided from there. With maxLines 2, line one is appended and line two
        // starts the remainder, which stays whole if it fits.
        if (lines.size() == maxLines - 1) {
            lastStart = line.textStart();
            break;
        }
        lines.append(oneLine.mid(line.textStart(), line.textLength()).trimmed());
        // Marks that no remainder is left, should the text end before the last allowed line.
        lastStart = -1;
    }
    layout.endLayout();
    if (lastStart >= 0)
        lines.append(QFontMetricsF(font).elidedText(oneLine.mid(lastStart).trimmed(), Qt::ElideRight, width));
    return lines;
}

ShadowedText::ShadowedText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ShadowedText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void ShadowedText::setPixelSize(qreal size)
{
    if (size == m_pixelSize || size <= 0)
        return;
    m_pixelSize = size;
    relayout();
}

void ShadowedText::setWeight(int weight)
{
    if (weight == m_weight)
        return;
    m_weight = weight;
    relayout();
}

void ShadowedText::setLineHeight(qreal height)
{
    if (height == m_lineHeight)
        return;
    m_lineHeight = height;
    relayout();
}

void ShadowedText::setMaximumLineCount(int count)
{
    if (count == m_maxLines)
        return;
    m_maxLines = count;
    relayout();
}

void ShadowedText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    relayout();
}

void ShadowedText::setShadows(const QVariantList &shadows)
{
    if (shadows == m_shadows)
        return;
    m_shadows = shadows;
    relayout();
}

int ShadowedText::padding() const
{
    int extent = 0;
    // The widest shadow decides; without shadows the padding is 0.
    for (const QVariant &shadow : m_shadows)
        extent = std::max(extent, blurExtent(shadow.toMap().value(QStringLiteral("blur")).toDouble()));
    return extent;
}

QFont ShadowedText::font() const
{
    QFont font;
    // QFont takes whole pixels of at least 1, so a size of 0.3 becomes 1; the line box keeps the
    // unrounded size.
    font.setPixelSize(std::max(1, int(std::round(m_pixelSize))));
    font.setWeight(QFont::Weight(m_weight));
    return font;
}

void ShadowedText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // relayout() sets the implicit height, which can bring a height change back here; reacting to
    // width alone keeps that from looping.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void ShadowedText::relayout()
{
    m_lines = wrapAndElide(m_text, font(), width() - 2 * padding(), m_maxLines);
    const qreal lineBox = m_pixelSize * m_lineHeight;
    // Size 14 with line height 1.2 gives a box of 16.8, so two lines need 34 plus the padding.
    // Empty text still keeps the height of one line.
    setImplicitHeight(std::ceil(lineBox * std::max<qsizetype>(1, m_lines.size())) + 2 * padding());
    update();
    emit layoutChanged();
}

void ShadowedText::paint(QPainter *painter)
{
    if (m_lines.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Sized in device pixels to stay sharp; the ratio set below lets the painter work in item
    // coordinates.
    QImage glyphs(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))),
                  QImage::Format_ARGB32_Premultiplied);
    glyphs.setDevicePixelRatio(ratio);
    glyphs.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is copied for the shadows.
        QPainter text(&glyphs);
        text.setRenderHint(QPainter::TextAntialiasing);
        text.setFont(font());
        text.setPen(m_color);
        const qreal pad = padding();
        const qreal lineBox = m_pixelSize * m_lineHeight;
        for (int i = 0; i < m_lines.size(); ++i)
            text.drawText(QRectF(pad, pad + i * lineBox, width() - 2 * pad, lineBox),
                          Qt::AlignHCenter | Qt::AlignVCenter, m_lines[i]);
    }
    for (const QVariant &entry : m_shadows) {
        const QVariantMap shadow = entry.toMap();
        QImage blurred = glyphs;
        {
            QPainter tint(&blurred);
            // SourceIn keeps the glyphs' shape: with alpha 242 an opaque pixel becomes black at
            // 242, and a transparent one stays transparent.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(blurred.rect(), QColor(0, 0, 0, shadow.value(QStringLiteral("alpha")).toInt()));
        }
        // The image is in device pixels, so a blur of 8 at ratio 2 becomes 16.
        blurImage(blurred, shadow.value(QStringLiteral("blur")).toDouble() * ratio);
        blurred.setDevicePixelRatio(ratio);
        painter->drawImage(QPointF(0, 0), blurred);
    }
    painter->drawImage(QPointF(0, 0), glyphs);
}

}  // namespace tovik
