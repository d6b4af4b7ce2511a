/*
 * Paints the box from its fields alone. Each setter goes through assign(), which skips an equal
 * value and otherwise stores it, asks for a repaint and notifies.
 */
#include "ui_kit/gradient_box.h"

#include <QLinearGradient>
#include <QPainter>

namespace tovik {

GradientBox::GradientBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

template <typename T> void GradientBox::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    update();
    emit changed();
}

void GradientBox::setStartColor(const QColor &color)
{
    assign(m_start, color);
}
void GradientBox::setEndColor(const QColor &color)
{
    assign(m_end, color);
}
void GradientBox::setBorderColor(const QColor &color)
{
    assign(m_border, color);
}
void GradientBox::setBorderWidth(qreal width)
{
    assign(m_borderWidth, width);
}
void GradientBox::setRadius(qreal radius)
{
    assign(m_radius, radius);
}

void GradientBox::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half its width keeps the outline inside the item: width 2
    // on a 100-wide item puts the path from 1 to 99.
    const qreal inset = m_borderWidth / 2;
    const QRectF box = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter->setBrush(gradient);
    painter->setPen(m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    // The path runs inside the outer edge, so its corners are tighter: radius 12 with border 2
    // gives 11.
    const qreal radius = std::max<qreal>(0, m_radius - inset);
    painter->drawRoundedRect(box, radius, radius);
}

}  // namespace tovik
