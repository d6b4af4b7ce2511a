#include "ui_kit/button_cursor.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace tovik {

ButtonCursor::ButtonCursor(QQuickWindow &window) : QObject(&window)
{
    // Items get their hover events one by one; only the application sees them all.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ButtonCursor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::HoverEnter || !watched->inherits("QQuickAbstractButton"))
        return false;
    auto *button = static_cast<QQuickItem *>(watched);
    constexpr const char *kDressed = "tovikHandCursor";
    if (button->window() != parent() || button->cursor().shape() != Qt::ArrowCursor
        || button->property(kDressed).toBool())
        return false;
    button->setProperty(kDressed, true);
    button->setCursor(Qt::PointingHandCursor);
    // A disabled button shows the ordinary cursor.
    connect(button, &QQuickItem::enabledChanged, button,
            [button] { button->setCursor(button->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor); });
    return false;
}

}  // namespace tovik
