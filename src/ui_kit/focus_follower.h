#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// Keeps the item that takes the keyboard focus inside a Flickable in sight:
// an item out of sight comes to the middle of the view, or its top to the top
// when it is taller; of a focused list, its current item. `topInset` is the
// part of the view a header covers.
//     Flickable { id: list; FocusFollower { flickable: list; topInset: 92 } }
class FocusFollower : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(qreal topInset MEMBER m_topInset NOTIFY topInsetChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

signals:
    void flickableChanged();
    void topInsetChanged();

private:
    void watchWindow(QQuickWindow *window);
    void follow();

    QPointer<QQuickItem> m_flickable;
    qreal m_topInset = 0;
    QMetaObject::Connection m_windowConnection;
    QMetaObject::Connection m_focusConnection;
};

}  // namespace tovik
