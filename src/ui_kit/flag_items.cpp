/*
 * Draws one flag box of a language badge and gives QML the number of a code's flags and the gap
 * between boxes. Each setter ignores an equal value and otherwise ends in refresh(), which
 * measures again, asks for a repaint and notifies. paint() looks the flags up anew from the code.
 */
#include "ui_kit/flag_items.h"

#include "ui_kit/language_flags.h"

#include <QPainter>

namespace tovik {

FlagBox::FlagBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    refresh();
}

void FlagBox::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    refresh();
}

void FlagBox::setFlagIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    refresh();
}

void FlagBox::setBadgeSize(qreal size)
{
    if (size == m_badgeSize)
        return;
    m_badgeSize = size;
    refresh();
}

void FlagBox::refresh()
{
    const QSizeF size = flagBoxSize(int(flagsForLanguage(m_code).size()), m_badgeSize);
    setImplicitSize(size.width(), size.height());
    update();
    emit changed();
}

void FlagBox::paint(QPainter *painter)
{
    const QList<FlagPicture> flags = flagsForLanguage(m_code);
    // An index outside the list, -1 included, gives a null flag.
    const FlagPicture *flag = m_index >= 0 && m_index < flags.size() ? &flags[m_index] : nullptr;
    paintFlagBox(*painter, QRectF(0, 0, width(), height()), flag);
}

int LanguageFlags::count(const QString &code) const
{
    return int(flagsForLanguage(code).size());
}

qreal LanguageFlags::gap() const
{
    return kFlagBoxGap;
}

}  // namespace tovik
