#pragma once

#include <QObject>
#include <QtQml/qqml.h>

namespace tovik {

// Whether focus marks are shown: from the last key pressed until the next
// pointer press, as a desktop shows focus only to a viewer using the keys.
//     FocusRing { visible: control.activeFocus && KeyboardFocus.visible }
class KeyboardFocus : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KeyboardFocus(QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }

signals:
    void visibleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setVisible(bool visible);

    bool m_visible = false;
};

}  // namespace tovik
