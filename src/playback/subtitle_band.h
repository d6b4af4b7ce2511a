#pragma once

#include <QQuickPaintedItem>
#include <QString>

namespace tovik {

// The engine's current subtitle text: white lines centred on a translucent
// black band near the bottom of its parent.
class SubtitleBand : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit SubtitleBand(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // Lays the band out again within its parent's current size.
    void relayout();
    // Raises the band this much more above the bottom edge (the controls shown over it).
    void setLift(qreal lift);

    void paint(QPainter *painter) override;

private:
    QString m_text;
    qreal m_lift = 0;
};

}  // namespace tovik
