#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// The keys of a list, grid or rail that is one Tab stop: arrows move its
// current item (the view's own key navigation), Page Up and Page Down move it
// by a view's worth, Home and End to the first and last item, Enter and Space
// open it, F toggles its favourite, Delete asks to remove it from where it is
// listed. The view keeps the current item in sight;
// when the pointer scrolls it out, the item in the middle of the view becomes
// the current one, and so it is when Tab comes in (the first one in sight
// while none is current yet).
//     GridView { id: grid; activeFocusOnTab: true; keyNavigationEnabled: true
//                ItemViewKeys { view: grid; onActivated: index => open(index) } }
class ItemViewKeys : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The key that toggles the current item's favourite, and whether Space opens it: a page with keys of its
    // own (the live player's F and Space) keeps them while the view has the focus.
    Q_PROPERTY(int favoriteKey MEMBER m_favoriteKey NOTIFY keysChanged)
    Q_PROPERTY(bool spaceOpens MEMBER m_spaceOpens NOTIFY keysChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    // Items a Page Up or Page Down moves over.
    int pageStep() const;
    enum class Sight { middle, first };
    // The item in the middle of the view, or the first one in it; -1 when none lies there.
    int indexInSight(Sight where = Sight::middle) const;
    void moveTo(int index);

signals:
    void viewChanged();
    void keysChanged();
    void activated(int index);
    void favoriteToggled(int index);
    void removeRequested(int index);
    // End was pressed, before the move: a view that shows its items a part at a time shows them all.
    void endWanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void followScroll();
    void stopCatchingUp();
    void stopCatchingUpOnceShown();

private:
    int currentIndex() const;
    int count() const;
    bool currentInSight() const;
    void focusIn();

    QPointer<QQuickItem> m_view;
    QList<QMetaObject::Connection> m_connections;
    // The keys moved the current item, and the view has not shown it yet.
    bool m_catchingUp = false;
    int m_favoriteKey = Qt::Key_F;
    bool m_spaceOpens = true;
};

}  // namespace tovik
