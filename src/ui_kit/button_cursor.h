#pragma once

#include <QObject>

class QQuickWindow;

namespace tovik {

// Gives the toolkit's standard buttons the click cursor: a button the pointer
// enters that still has the default cursor gets the pointing hand before Qt
// Quick picks the window's cursor. Owned by the window.
class ButtonCursor : public QObject {
    Q_OBJECT

public:
    explicit ButtonCursor(QQuickWindow &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace tovik
