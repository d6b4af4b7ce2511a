#pragma once

class QQuickItem;

namespace tovik {

// True when the focused item, or one of its ancestors, is an editable text
// (a TextInput or TextEdit that is not read-only): keys then belong to it.
bool isTextFieldFocused(const QQuickItem *focusItem);

// True when the focused item is the page or inside it: nothing, a dialog or
// another page, lies over the page.
bool isFocusWithin(const QQuickItem *focusItem, const QQuickItem *page);

}  // namespace tovik
