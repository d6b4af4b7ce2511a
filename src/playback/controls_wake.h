#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// Every key pressed while `page` holds the focus wakes a player's controls:
// `pressed` comes before the focused control gets the key. When the controls
// were hidden and the focus was on the page itself (or on a hidden control),
// it lands on `landing` first, and a Tab spent on waking them goes no
// further; a control beside the picture keeps the focus.
//     ControlsWake { page: root; landing: bar.playButton; controlsShown: screen.controlsVisible
//                    onPressed: screen.showControlsAndArmHide() }
class ControlsWake : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QQuickItem *landing MEMBER m_landing NOTIFY landingChanged)
    Q_PROPERTY(bool controlsShown MEMBER m_controlsShown NOTIFY controlsShownChanged)
    QML_ELEMENT

public:
    using QObject::QObject;

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);

signals:
    void pageChanged();
    void landingChanged();
    void controlsShownChanged();
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);

    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_landing;
    QPointer<QQuickWindow> m_window;
    bool m_controlsShown = true;
    QMetaObject::Connection m_windowConnection;
};

}  // namespace tovik
