#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

namespace tovik {

// Draws one SVG document (see icons.h) into a square of `size`. A themed
// document's "CURRENT" becomes the ambient colour of IconTheme at this place.
// `mirrored` turns the picture round horizontally; KitIcon sets it for the
// back arrows in right-to-left layouts.
class SvgIcon : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString svg READ svg WRITE setSvg NOTIFY svgChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged)
    Q_PROPERTY(QColor ambientColor READ ambientColor NOTIFY ambientColorChanged)
    QML_ELEMENT

public:
    explicit SvgIcon(QQuickItem *parent = nullptr);

    QString svg() const { return m_svg; }
    void setSvg(const QString &svg);
    qreal size() const { return m_size; }
    void setSize(qreal size);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    QColor ambientColor() const { return m_ambient; }
    // The document as drawn: the ambient colour put in.
    QString resolvedSvg() const;

    void paint(QPainter *painter) override;

signals:
    void svgChanged();
    void sizeChanged();
    void mirroredChanged();
    void ambientColorChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private:
    void updateAmbientColor();

    QString m_svg;
    qreal m_size = 24;
    bool m_mirrored = false;
    QColor m_ambient = Qt::white;
};

}  // namespace tovik
