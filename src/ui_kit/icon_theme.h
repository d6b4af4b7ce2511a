#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqml.h>

class QQuickItem;

namespace tovik {

// The ambient icon colour, set on any item and inherited by every SvgIcon
// below it in the visual tree:
//     Button { IconTheme.color: enabled ? "white" : "grey"; contentItem: KitIcon { name: "close" } }
// The nearest item that sets a colour wins; white when none does.
class IconTheme : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
    QML_ELEMENT
    QML_UNCREATABLE("IconTheme is an attached property")
    QML_ATTACHED(tovik::IconTheme)

public:
    explicit IconTheme(QObject *parent = nullptr);
    static IconTheme *qmlAttachedProperties(QObject *object);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void resetColor();

    static QColor ambientColor(const QQuickItem *item);
    // Sends `colorChanged` whenever any item's icon colour changes.
    static IconTheme &changes();

signals:
    void colorChanged();

private:
    QColor m_color;  // invalid while this item sets none
};

}  // namespace tovik
