/*
 * Both setters ignore text equal to the stored one; otherwise both emit textChanged(), and
 * edited() adds changed().
 */
#include "ui_kit/search_box_state.h"

namespace tovik {

void SearchBoxState::start(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void SearchBoxState::edited(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    emit changed(text);
}

}  // namespace tovik
