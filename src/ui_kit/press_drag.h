#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// One press: it becomes a drag once the pointer has moved the platform's drag
// distance from where it went down; released before that, it is a click. A
// horizontal bar gives x alone.
class PressDrag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    using QObject::QObject;

    bool dragging() const { return m_dragging; }

    Q_INVOKABLE void press(double x, double y = 0);
    // True while the press is a drag (from the move that crossed the distance on).
    Q_INVOKABLE bool move(double x, double y = 0);
    // True when the press was a drag; the press is over either way.
    Q_INVOKABLE bool release();
    Q_INVOKABLE void cancel();

signals:
    void draggingChanged();

private:
    void setDragging(bool on);

    bool m_pressed = false;
    bool m_dragging = false;
    double m_pressX = 0;
    double m_pressY = 0;
};

}  // namespace tovik
