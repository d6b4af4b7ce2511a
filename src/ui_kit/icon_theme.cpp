/*
 * Finds the icon colour in force by climbing the visual parents to the nearest valid one. A change
 * is announced on the object itself and on a shared notifier, so a listener need not know which
 * ancestor holds the colour.
 */
#include "ui_kit/icon_theme.h"

#include <QQuickItem>

namespace tovik {

IconTheme::IconTheme(QObject *parent) : QObject(parent) {}

IconTheme *IconTheme::qmlAttachedProperties(QObject *object)
{
    return new IconTheme(object);
}

void IconTheme::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    emit changes().colorChanged();
}

void IconTheme::resetColor()
{
    setColor(QColor());
}

QColor IconTheme::ambientColor(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        // `false` keeps the lookup from creating a theme on the ancestors it passes.
        const auto *theme = qobject_cast<IconTheme *>(qmlAttachedPropertiesObject<IconTheme>(item, false));
        if (theme && theme->m_color.isValid())
            return theme->m_color;
    }
    return Qt::white;
}

IconTheme &IconTheme::changes()
{
    static IconTheme notifier;
    return notifier;
}

}  // namespace tovik
