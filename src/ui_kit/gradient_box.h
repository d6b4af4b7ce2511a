/*
 * Declares a painted item whose look rests on two gradient colours, a border colour and width, and
 * a corner radius. The properties share one change signal, so a change to one also re-evaluates
 * bindings that read another.
 */
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace tovik {

// A rounded box filled with a diagonal gradient (top-left to bottom-right)
// and outlined; Rectangle's gradients only run straight.
class GradientBox : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    QML_ELEMENT

public:
    explicit GradientBox(QQuickItem *parent = nullptr);

    QColor startColor() const { return m_start; }
    void setStartColor(const QColor &color);
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor &color);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    // Defined in the .cpp file, so only code there can use it.
    template <typename T> void assign(T &field, const T &value);

    // With the three colours transparent, a box shows nothing until one is set, although the
    // border width starts at 1.
    QColor m_start = Qt::transparent;
    QColor m_end = Qt::transparent;
    QColor m_border = Qt::transparent;
    qreal m_borderWidth = 1;
    // Measured at the outline's outer edge; paint() takes half the border width off.
    qreal m_radius = 0;
};

}  // namespace tovik
