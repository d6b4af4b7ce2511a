#pragma once

class QQuickItem;

namespace tovik {

// True when the focused item, or one of its ancestors, is an editable text
// (a TextInput or TextEdit that is not read-only): keys then belong to it.
bool isTextFieldFocused(const QQuickItem *focusItem);

}  // namespace tovik
