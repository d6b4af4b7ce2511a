#pragma once

#include "ui_kit/focus_tracker.h"

class QQuickWindow;

namespace tovik {

// Adds the tracker to the listeners of the window's focus and blur, and lets
// it wait for the window's frames.
void registerWindowListener(QQuickWindow &window, WindowFocusTracker &tracker);

}  // namespace tovik
