#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// Keeps a screen's keys working: whenever the window's keyboard focus ends up
// outside the item, outside every open popup and off any control reached by
// Tab (a menu, tooltip or dialog that closed hands it to the window), the
// item takes it back.
//     FocusReturn { item: root }
class FocusReturn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);

    // True when the focused item lies in the item or in a popup, or is a Tab stop.
    static bool focusIsHeld(const QQuickItem *item, const QQuickItem *focusItem);

signals:
    void itemChanged();

private:
    void watchWindow();
    void reclaim();

    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_windowConnection;
    QMetaObject::Connection m_focusConnection;
};

}  // namespace tovik
