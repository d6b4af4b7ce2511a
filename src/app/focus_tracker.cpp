/*
 * Turns a window's activeChanged signal into focused and blurred calls on the tracker.
 */
#include "app/focus_tracker.h"

#include "app/frame_hook.h"

#include <QPointer>
#include <QQuickWindow>

namespace tovik {

void registerWindowListener(QQuickWindow &window, WindowFocusTracker &tracker)
{
    QObject::connect(&window, &QWindow::activeChanged, &tracker, [&tracker, w = &window] {
        if (w->isActive())
            tracker.windowFocused();
        else
            tracker.windowBlurred();
    });
    // The QPointer turns null once the window is destroyed, and calls scheduled after that are
    // dropped.
    tracker.setFrameScheduler([w = QPointer<QQuickWindow>(&window), &tracker](std::function<void()> call) {
        if (w)
            runAfterNextFrame(*w, &tracker, std::move(call));
    });
}

}  // namespace tovik
