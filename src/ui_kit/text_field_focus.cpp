/*
 * Answers where the keyboard focus lies from an item's place in the parent chain.
 */
#include "ui_kit/text_field_focus.h"

#include <QQuickItem>

namespace tovik {

bool isTextFieldFocused(const QQuickItem *focusItem)
{
    for (const QQuickItem *item = focusItem; item; item = item->parentItem()) {
        // These classes are private to Qt Quick, so they are matched by name; derived ones such as
        // TextField match too.
        const bool editableKind = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        if (editableKind && !item->property("readOnly").toBool())
            return true;
    }
    return false;
}

bool isFocusWithin(const QQuickItem *focusItem, const QQuickItem *page)
{
    return page && focusItem && (focusItem == page || page->isAncestorOf(focusItem));
}

}  // namespace tovik
