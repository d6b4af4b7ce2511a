#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// A page's first focus: once the page is shown and holds the keyboard focus
// itself (its stack or the start router handed it the focus), `item` takes
// it, or the first Tab stop inside `item` when it is none itself, so that the
// keys work at once on the page's main control. Once per showing: a popup
// that closes leaves the viewer where they were.
//     FirstFocus { page: root; item: grid }
class FirstFocus : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);

    // The item that takes the focus for `item`: it, or the first Tab stop inside it; null when none.
    static QQuickItem *landing(QQuickItem *item);

signals:
    void pageChanged();
    void itemChanged();

private:
    void watchWindow();
    void passOn();

    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_windowConnection;
    QMetaObject::Connection m_focusConnection;
    QMetaObject::Connection m_shownConnection;
    QMetaObject::Connection m_pageShownConnection;
    bool m_owed = true;
};

}  // namespace tovik
