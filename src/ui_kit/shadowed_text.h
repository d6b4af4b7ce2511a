#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QVariantList>

namespace tovik {

// Centred plain text of a few lines, cut with an ellipsis after the last, with
// blurred black shadows under it. The shadows are painted once into the item's
// own texture whenever the text changes: no live blur effect per card.
// `shadows`: [{ "alpha": 242, "blur": 8 }, ...]. The text sits `padding` px
// inside the item on every side, so the shadows have room.
class ShadowedText : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY layoutChanged)
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY layoutChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY layoutChanged)
    Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY layoutChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY layoutChanged)
    Q_PROPERTY(int padding READ padding NOTIFY layoutChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
    QML_ELEMENT

public:
    explicit ShadowedText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal size);
    int weight() const { return m_weight; }
    void setWeight(int weight);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal height);
    int maximumLineCount() const { return m_maxLines; }
    void setMaximumLineCount(int count);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QVariantList shadows() const { return m_shadows; }
    void setShadows(const QVariantList &shadows);
    int padding() const;
    int lineCount() const { return int(m_lines.size()); }
    QStringList lines() const { return m_lines; }

    void paint(QPainter *painter) override;

signals:
    void layoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QFont font() const;
    void relayout();

    QString m_text;
    qreal m_pixelSize = 14;
    int m_weight = QFont::Normal;
    qreal m_lineHeight = 1.2;
    int m_maxLines = 2;
    QColor m_color = Qt::white;
    QVariantList m_shadows;
    QStringList m_lines;
};

// The text of at most `maxLines` lines of `width`, the last one cut with an ellipsis.
QStringList wrapAndElide(const QString &text, const QFont &font, qreal width, int maxLines);

}  // namespace tovik
