#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// The box of `item` in the coordinates of `reference`, followed as either moves
// in the window (looked at once a frame, before the frame is drawn).
//     ItemPlace { id: place; item: end; reference: background }   // place.rect
class ItemPlace : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QQuickItem *reference READ reference WRITE setReference NOTIFY referenceChanged)
    Q_PROPERTY(QRectF rect READ rect NOTIFY rectChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QQuickItem *reference() const { return m_reference; }
    void setReference(QQuickItem *reference);
    QRectF rect() const { return m_rect; }

signals:
    void itemChanged();
    void referenceChanged();
    void rectChanged();

private:
    void watchWindow(QQuickWindow *window);
    void refresh();

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_reference;
    QRectF m_rect;
    QMetaObject::Connection m_windowChange;
    QMetaObject::Connection m_frames;
};

}  // namespace tovik
