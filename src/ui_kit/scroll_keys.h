#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// The keys of a text to read: Up and Down scroll `flickable` by a line, Page
// Up and Page Down (and Space) by a view's worth, Home and End to its ends.
// They are the keys `scope` (the flickable unless told) gets while it or a
// focused item inside it that does not take them has the focus.
//     Flickable { id: text; activeFocusOnTab: true; ScrollKeys { flickable: text } }
//     ScrollKeys { flickable: list; scope: page }   // from anywhere on the page
class ScrollKeys : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(QQuickItem *scope READ scope WRITE setScope NOTIFY scopeChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);
    QQuickItem *scope() const { return m_scope ? m_scope : m_flickable; }
    void setScope(QQuickItem *scope);

signals:
    void flickableChanged();
    void scopeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the top of the view goes for `key`; the current top for any other key.
    qreal scrolledTop(int key) const;
    void watch(QQuickItem *before);

    QPointer<QQuickItem> m_flickable;
    QPointer<QQuickItem> m_scope;
};

}  // namespace tovik
