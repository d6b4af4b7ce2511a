#include "ui_kit/keyboard_focus.h"

#include "ui_kit/accessible_states.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace tovik {

namespace {

bool isModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

}  // namespace

KeyboardFocus::KeyboardFocus(QObject *parent) : QObject(parent)
{
    // Made with the first focus ring: what keyboard viewers see and what screen readers hear start together.
    installAccessibleStates();
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Shift held before a click is no use of the keys.
        if (!isModifierOnly(static_cast<QKeyEvent *>(event)->key()))
            setVisible(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setVisible(false);
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocus::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

}  // namespace tovik
